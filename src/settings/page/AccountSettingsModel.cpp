/*
 * Presents the session to the QML account section and turns its actions into calls on the links.
 * The row's values are read from the session store on each call and the store's signals are passed
 * on as the model's own, so no copy can go stale. Signing out and deleting run as kept tasks, and
 * confirmDelete() does nothing unless startDelete() raised the confirmation first.
 */
#include "settings/page/AccountSettingsModel.h"

#include "account/SessionStore.h"
#include "core/Localized.h"

namespace vq {

AccountSettingsModel::AccountSettingsModel(SessionStore& session, Links links, QUrl termsUrl, QUrl privacyUrl,
                                           QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_links(std::move(links))
    , m_terms(std::move(termsUrl))
    , m_privacy(std::move(privacyUrl))
{
    connect(&m_session, &SessionStore::stateChanged, this, &AccountSettingsModel::sessionChanged);
    connect(&m_session, &SessionStore::isBusyChanged, this, &AccountSettingsModel::busyChanged);
}

AccountSettingsModel::~AccountSettingsModel() { m_life.cancel(); }

// The first name present wins: a user with the username "ann" and an e-mail gets "ann" over the
// kind label, without the e-mail. A display name with no e-mail leaves the detail empty.
AccountSettingsModel::Row AccountSettingsModel::rowFor(const SessionUser& user)
{
    if (user.username)
        return {*user.username, localized("account.settings.usernameKind")};
    if (user.displayName)
        return {*user.displayName, user.email.value_or(QString())};
    if (user.email)
        return {*user.email, {}};
    return {localized("settings.general.account.signedIn"), {}};
}

bool AccountSettingsModel::signedIn() const { return m_session.isSignedIn(); }

QString AccountSettingsModel::rowTitle() const
{
    const auto& user = m_session.state().user();
    return user ? rowFor(*user).title : QString();
}

QString AccountSettingsModel::rowDetail() const
{
    const auto& user = m_session.state().user();
    return user ? rowFor(*user).detail : QString();
}

QString AccountSettingsModel::username() const
{
    const auto& user = m_session.state().user();
    return user ? user->username.value_or(QString()) : QString();
}

bool AccountSettingsModel::busy() const { return m_session.isBusy(); }

QString AccountSettingsModel::legalNotice() const
{
    // Full encoding keeps spaces out of the Markdown link targets, where they would end the
    // address: a space goes in as %20.
    return localized(QStringLiteral("settings.general.legalNotice %@ %@"),
                     {m_terms.toString(QUrl::FullyEncoded), m_privacy.toString(QUrl::FullyEncoded)});
}

void AccountSettingsModel::signOut() { m_tasks.add(runSignOut(m_links, m_life)); }

// Static, with its own copies of the links and the token, so nothing after the wait reads the
// model. If the model went away meanwhile, no sign-out step runs.
QCoro::Task<void> AccountSettingsModel::runSignOut(Links links, CancelToken life)
{
    // The pending push goes while the account's token is still there to send it with.
    if (links.flushSettings)
        co_await links.flushSettings();
    if (life.isCancelled())
        co_return;
    for (const auto& step : {links.signOut, links.dismissWalkthrough, links.beginSignIn})
        if (step)
            step();
}

void AccountSettingsModel::startDelete()
{
    if (!busy())
        setConfirmingDelete(true);
}

void AccountSettingsModel::keepAccount() { setConfirmingDelete(false); }

void AccountSettingsModel::confirmDelete()
{
    if (!m_confirmingDelete)
        return;
    // Lowered before the deletion starts, so a second confirmation returns at the check above.
    setConfirmingDelete(false);
    if (m_links.deleteAccount)
        m_tasks.add(m_links.deleteAccount());
}

void AccountSettingsModel::openLink(const QUrl& url)
{
    if (url.scheme() == QLatin1String("https") && m_links.openPage)
        m_links.openPage(url);
}

void AccountSettingsModel::reset() { setConfirmingDelete(false); }

void AccountSettingsModel::setConfirmingDelete(bool confirming)
{
    if (m_confirmingDelete == confirming)
        return;
    m_confirmingDelete = confirming;
    Q_EMIT confirmingDeleteChanged();
}

} // namespace vq
