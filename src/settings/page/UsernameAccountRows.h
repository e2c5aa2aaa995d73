#pragma once

#include "account/AccountApi.h"
#include "core/KeptTasks.h"
#include "core/Task.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

class Pasteboard;

// A username account's two rows: changing the password (a form of two masked fields, emptied
// once the change went through or was cancelled) and replacing the recovery code (confirmed
// first, shown until done, copied as a secret). The passwords and the code live here only while
// the form or the card needs them, and are never logged. Main thread.
class UsernameAccountRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings make the username rows.")
    Q_PROPERTY(bool editingPassword READ editingPassword NOTIFY changed)
    Q_PROPERTY(QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY passwordsChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY passwordsChanged)
    Q_PROPERTY(QString passwordDetail READ passwordDetail NOTIFY changed)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)
    Q_PROPERTY(bool canChangePassword READ canChangePassword NOTIFY changed)
    Q_PROPERTY(bool confirmingCode READ confirmingCode NOTIFY changed)
    Q_PROPERTY(QString newCode READ newCode NOTIFY changed)
    Q_PROPERTY(QString codeDetail READ codeDetail NOTIFY changed)
    Q_PROPERTY(QString codeError READ codeError NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    struct Links {
        std::function<QCoro::Task<AccountResult<void>>(QString current, QString next)> changePassword;
        std::function<QCoro::Task<AccountResult<QString>>()> newRecoveryCode;
    };

    // `pasteboard` must outlive the rows.
    UsernameAccountRows(Links links, Pasteboard& pasteboard, QObject* parent = nullptr);
    ~UsernameAccountRows() override;

    bool editingPassword() const { return m_editing; }
    QString currentPassword() const { return m_current; }
    void setCurrentPassword(const QString& text);
    QString newPassword() const { return m_new; }
    void setNewPassword(const QString& text);
    QString passwordDetail() const;
    QString passwordError() const { return m_passwordError; }
    bool canChangePassword() const;
    bool confirmingCode() const { return m_confirmingCode; }
    QString newCode() const;
    QString codeDetail() const;
    QString codeError() const { return m_codeError; }
    bool busy() const { return m_busy; }

    Q_INVOKABLE void editPassword();
    Q_INVOKABLE void cancelPassword();
    Q_INVOKABLE void changePassword();
    Q_INVOKABLE void askForNewCode();
    Q_INVOKABLE void cancelNewCode();
    Q_INVOKABLE void makeNewCode();
    Q_INVOKABLE void copyCode();
    Q_INVOKABLE void doneWithCode();
    // The rows come on screen afresh: everything back to its start.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();
    void passwordsChanged();

private:
    QCoro::Task<void> runChangePassword(QString current, QString next, CancelToken life);
    QCoro::Task<void> runNewCode(CancelToken life);
    void emptyPasswords();

    Links m_links;
    Pasteboard& m_pasteboard;
    bool m_editing = false;
    QString m_current;
    QString m_new;
    QString m_passwordNote;
    QString m_passwordError;
    bool m_confirmingCode = false;
    QString m_code;
    QString m_codeError;
    bool m_busy = false;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
