/*
 * Runs two small flows, editing and sending a password, and confirming and fetching a recovery
 * code. Both send through the functions in Links and share one busy flag, so neither request
 * starts while the other is under way. The starting method raises the flag and its coroutine
 * lowers it once the answer is in. The destructor cancels the token that each coroutine checks on
 * waking.
 */
#include "settings/page/UsernameAccountRows.h"

#include "account/AccountRules.h"
#include "account/RecoveryCode.h"
#include "core/Localized.h"
#include "platform/Pasteboard.h"

namespace vq {

UsernameAccountRows::UsernameAccountRows(Links links, Pasteboard& pasteboard, QObject* parent)
    : QObject(parent), m_links(std::move(links)), m_pasteboard(pasteboard)
{ }

UsernameAccountRows::~UsernameAccountRows() { m_life.cancel(); }

QString UsernameAccountRows::newCode() const { return m_code.isEmpty() ? QString() : RecoveryCode::grouped(m_code); }

void UsernameAccountRows::setCurrentPassword(const QString& text)
{
    if (m_current == text)
        return;
    m_current = text;
    Q_EMIT passwordsChanged();
    // canChangePassword depends on the typed text but is notified by changed, so passwordsChanged
    // alone would leave it stale on the page.
    Q_EMIT changed();
}

void UsernameAccountRows::setNewPassword(const QString& text)
{
    if (m_new == text)
        return;
    m_new = text;
    Q_EMIT passwordsChanged();
    Q_EMIT changed();
}

QString UsernameAccountRows::passwordDetail() const
{
    // The success note wins over the hint and stays until editPassword or reset clears it.
    if (!m_passwordNote.isEmpty())
        return m_passwordNote;
    return m_editing ? localized("account.settings.signsOutOthers") : QString();
}

bool UsernameAccountRows::canChangePassword() const
{
    return !m_current.isEmpty() && AccountRules::passwordLongEnough(m_new) && !m_busy;
}

QString UsernameAccountRows::codeDetail() const
{
    return localized(m_confirmingCode ? "account.settings.newCodeWarning" : "account.settings.codeDetail");
}

void UsernameAccountRows::editPassword()
{
    m_editing = true;
    m_passwordNote.clear();
    Q_EMIT changed();
}

void UsernameAccountRows::cancelPassword()
{
    m_editing = false;
    m_passwordError.clear();
    emptyPasswords();
    Q_EMIT changed();
}

void UsernameAccountRows::changePassword()
{
    // The last test matters because calling an empty std::function throws; without a link the call
    // does nothing.
    if (!m_editing || !canChangePassword() || !m_links.changePassword)
        return;
    // Raised before the coroutine is made, since that starts running at once and may already lower
    // the flag before it returns.
    m_busy = true;
    m_passwordError.clear();
    Q_EMIT changed();
    m_tasks.add(runChangePassword(m_current, m_new, m_life));
}

QCoro::Task<void> UsernameAccountRows::runChangePassword(QString current, QString next, CancelToken life)
{
    const AccountResult<void> result = co_await m_links.changePassword(std::move(current), std::move(next));
    // The token is the coroutine's own parameter, so it can still be read when the rows are gone;
    // no member may be touched before this check.
    if (life.isCancelled())
        co_return;
    if (result) {
        m_editing = false;
        emptyPasswords();
        m_passwordError.clear();
        m_passwordNote = localized("account.settings.passwordChanged");
    } else {
        // After a failure the form stays open with both fields filled, so the user can correct
        // them and send again.
        m_passwordError = result.error().description();
    }
    m_busy = false;
    Q_EMIT changed();
}

void UsernameAccountRows::askForNewCode()
{
    m_confirmingCode = true;
    Q_EMIT changed();
}

void UsernameAccountRows::cancelNewCode()
{
    m_confirmingCode = false;
    Q_EMIT changed();
}

void UsernameAccountRows::makeNewCode()
{
    if (!m_confirmingCode || m_busy || !m_links.newRecoveryCode)
        return;
    m_busy = true;
    m_codeError.clear();
    Q_EMIT changed();
    m_tasks.add(runNewCode(m_life));
}

QCoro::Task<void> UsernameAccountRows::runNewCode(CancelToken life)
{
    const AccountResult<QString> result = co_await m_links.newRecoveryCode();
    if (life.isCancelled())
        co_return;
    if (result)
        m_code = *result;
    else
        m_codeError = result.error().description();
    // The confirmation closes after a failure too, so another try starts again at askForNewCode.
    m_confirmingCode = false;
    m_busy = false;
    Q_EMIT changed();
}

void UsernameAccountRows::copyCode()
{
    if (!m_code.isEmpty())
        m_pasteboard.setSecretText(RecoveryCode::grouped(m_code));
}

void UsernameAccountRows::doneWithCode()
{
    m_code.clear();
    Q_EMIT changed();
}

void UsernameAccountRows::reset()
{
    // The busy flag is left out here: a request under way goes on, and its coroutine lowers the
    // flag.
    m_editing = false;
    emptyPasswords();
    m_passwordNote.clear();
    m_passwordError.clear();
    m_confirmingCode = false;
    m_code.clear();
    m_codeError.clear();
    Q_EMIT changed();
}

void UsernameAccountRows::emptyPasswords()
{
    m_current.clear();
    m_new.clear();
    // Signals the fields only; every caller sends changed afterwards for the properties that
    // depend on them.
    Q_EMIT passwordsChanged();
}

} // namespace vq
