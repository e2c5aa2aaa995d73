#pragma once

#include "core/KeptTasks.h"
#include "core/Task.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

class SessionStore;
struct SessionUser;

// The account section: who is signed in (the row's title and detail), signing out after the
// pending settings push, and deleting the account behind a confirmation. Failures reach the
// section through the session store's last error. Main thread.
class AccountSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings make the account section.")
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(QString rowTitle READ rowTitle NOTIFY sessionChanged)
    Q_PROPERTY(QString rowDetail READ rowDetail NOTIFY sessionChanged)
    Q_PROPERTY(QString username READ username NOTIFY sessionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool confirmingDelete READ confirmingDelete NOTIFY confirmingDeleteChanged)
    Q_PROPERTY(QUrl termsUrl READ termsUrl CONSTANT)
    Q_PROPERTY(QUrl privacyUrl READ privacyUrl CONSTANT)
public:
    struct Links {
        // Pushes a pending settings change (bounded), at once when none is pending.
        std::function<QCoro::Task<void>()> flushSettings;
        // Ends the session, the keyring's prompts allowed.
        std::function<void()> signOut;
        // The walkthrough is put away and the sign-in screen comes up.
        std::function<void()> dismissWalkthrough;
        std::function<void()> beginSignIn;
        // Deletes the account; its failure lands in the session store's last error.
        std::function<QCoro::Task<void>()> deleteAccount;
        // Opens one of our pages in the browser.
        std::function<void(const QUrl&)> openPage;
    };

    struct Row {
        QString title;
        QString detail;
        bool operator==(const Row&) const = default;
    };

    // `session` must outlive the model.
    AccountSettingsModel(SessionStore& session, Links links, QUrl termsUrl, QUrl privacyUrl, QObject* parent = nullptr);
    ~AccountSettingsModel() override;

    // The account row: the username, else the display name (the e-mail below), else the e-mail,
    // else the generic signed-in title.
    static Row rowFor(const SessionUser& user);

    bool signedIn() const;
    QString rowTitle() const;
    QString rowDetail() const;
    QString username() const;
    bool busy() const;
    bool confirmingDelete() const { return m_confirmingDelete; }
    QUrl termsUrl() const { return m_terms; }
    QUrl privacyUrl() const { return m_privacy; }
    // The signed-out notice with the two pages as Markdown links: our own text only.
    Q_INVOKABLE QString legalNotice() const;

    Q_INVOKABLE void signOut();
    Q_INVOKABLE void startDelete();
    Q_INVOKABLE void keepAccount();
    Q_INVOKABLE void confirmDelete();
    // Opens `url` when it is an https address (links in our texts), nothing else.
    Q_INVOKABLE void openLink(const QUrl& url);
    // The section comes on screen afresh.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void sessionChanged();
    void busyChanged();
    void confirmingDeleteChanged();

private:
    static QCoro::Task<void> runSignOut(Links links, CancelToken life);
    void setConfirmingDelete(bool confirming);

    SessionStore& m_session;
    Links m_links;
    QUrl m_terms;
    QUrl m_privacy;
    bool m_confirmingDelete = false;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
