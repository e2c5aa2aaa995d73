#pragma once

#include "account/AccountActions.h"
#include "account/AuthFlow.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// What the username-account screens share: the actions and the flow they are handed, a busy
// flag while their request runs and the last failure's text. A request is kept by the account
// actions, not by the form: it finishes (a new code is held, a session adopted) even when the
// screen has gone, and the form hears of it only while it lives.
class AccountForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the account forms.")
    Q_PROPERTY(vq::AccountActions* actions READ actions WRITE setActions NOTIFY linksChanged REQUIRED)
    Q_PROPERTY(vq::AuthFlow* flow READ flow WRITE setFlow NOTIFY linksChanged REQUIRED)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(bool canAct READ canAct NOTIFY stateChanged)
public:
    using QObject::QObject;

    AccountActions* actions() const { return m_actions; }
    void setActions(AccountActions* actions);
    AuthFlow* flow() const { return m_flow; }
    void setFlow(AuthFlow* flow);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    virtual bool canAct() const = 0;

    // Sends the form when it can act; nothing otherwise (the return key in a field lands here too).
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void linksChanged();
    void stateChanged();

protected:
    // The request of a form: what it answers on failure (the text to show), nothing on success.
    // It must not touch the form: it may finish after the form has gone.
    using Request = std::function<QCoro::Task<std::optional<QString>>()>;
    virtual Request request() = 0;
    // After a failure, once its text is shown.
    virtual void failed() { }

private:
    static QCoro::Task<void> run(QPointer<AccountForm> self, Request request);

    QPointer<AccountActions> m_actions;
    QPointer<AuthFlow> m_flow;
    bool m_busy = false;
    QString m_error;
};

// Username and password of an existing account; a success signs the person in at once.
class UsernameSignInForm : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString username MEMBER m_username NOTIFY stateChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY stateChanged)
public:
    using AccountForm::AccountForm;
    bool canAct() const override;

protected:
    Request request() override;

private:
    QString m_username;
    QString m_password;
};

// The recovery code as typed; the service names the account it belongs to.
class RecoverCodeForm : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code MEMBER m_code NOTIFY stateChanged)
public:
    using AccountForm::AccountForm;
    bool canAct() const override;

protected:
    Request request() override;

private:
    QString m_code;
};

// A new password for the account the code belongs to; a success holds the account's new code.
class RecoverPasswordForm : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString password MEMBER m_password NOTIFY stateChanged)
public:
    using AccountForm::AccountForm;
    bool canAct() const override;

protected:
    Request request() override;

private:
    QString m_password;
};

} // namespace vq
