/*
 * Runs the username sign-in and the two recovery steps behind their screens. submit marks the form
 * busy, asks the subclass for its request and hands the running task to the account actions, which
 * keep it alive. The request works on copies of the fields and answers a failure text or nothing;
 * run carries that back to the form if it still exists.
 */
#include "account/AccountForm.h"

#include "account/AccountApi.h"
#include "account/AccountRules.h"
#include "account/RecoveryCode.h"

namespace vq {

void AccountForm::setActions(AccountActions* actions)
{
    m_actions = actions;
    Q_EMIT linksChanged();
    Q_EMIT stateChanged();
}

void AccountForm::setFlow(AuthFlow* flow)
{
    m_flow = flow;
    Q_EMIT linksChanged();
}

void AccountForm::submit()
{
    // Each form's canAct includes not being busy, so a second press during a request does nothing.
    if (!canAct() || !m_actions)
        return;
    // Set before the task is made: it starts running at once, and if it ended at once, a later
    // assignment would leave the form busy.
    m_busy = true;
    m_error.clear();
    Q_EMIT stateChanged();
    m_actions->keep(run(this, request()));
}

// Static and by value on purpose: the request's captures live in this coroutine's frame, where its
// lambda reads them until it ends.
QCoro::Task<void> AccountForm::run(QPointer<AccountForm> self, Request request)
{
    const std::optional<QString> failure = co_await request();
    if (!self)
        co_return;
    self->m_busy = false;
    if (failure)
        self->m_error = *failure;
    Q_EMIT self->stateChanged();
    if (failure)
        self->failed();
}

bool UsernameSignInForm::canAct() const { return !busy() && !m_username.isEmpty() && !m_password.isEmpty(); }

AccountForm::Request UsernameSignInForm::request()
{
    return [actions = QPointer(actions()), username = m_username,
            password = m_password]() -> QCoro::Task<std::optional<QString>> {
        auto session = co_await AccountApi::signInWithUsername(actions->client(), username, password);
        if (!session)
            co_return session.error().description();
        // The actions may have gone during the wait. Awaiting the adoption keeps the form busy
        // until the follow-up is done.
        if (actions)
            co_await actions->adoptSession(*session);
        co_return std::nullopt;
    };
}

bool RecoverCodeForm::canAct() const { return !busy() && RecoveryCode::isComplete(m_code); }

AccountForm::Request RecoverCodeForm::request()
{
    // The code goes out as typed: the normalized form only decides whether it is whole.
    return [actions = QPointer(actions()), flow = QPointer(flow()),
            code = m_code]() -> QCoro::Task<std::optional<QString>> {
        auto owner = co_await AccountApi::recoveryCodeOwner(actions->client(), code);
        if (!owner)
            co_return owner.error().description();
        if (flow)
            flow->showRecoverPassword(code, *owner);
        co_return std::nullopt;
    };
}

bool RecoverPasswordForm::canAct() const { return !busy() && AccountRules::passwordLongEnough(m_password); }

AccountForm::Request RecoverPasswordForm::request()
{
    // Read now, while form and flow exist, because the request may outlive both.
    const QString code = flow() ? flow()->code() : QString();
    return [actions = QPointer(actions()), code, password = m_password]() -> QCoro::Task<std::optional<QString>> {
        auto answer = co_await AccountApi::recover(actions->client(), code, password);
        if (!answer)
            co_return answer.error().description();
        // The name comes from the answer, else from its user record, else is empty. This only
        // holds the session; adoptPendingCode signs in later.
        if (actions)
            actions->holdCode(*answer, answer->username.value_or(answer->user.username.value_or(QString())), true);
        co_return std::nullopt;
    };
}

} // namespace vq
