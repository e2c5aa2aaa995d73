/*
 * Keeps the account session: the token and user id cached from the keychain, and the state shown
 * to the rest of the application. store() begins a session, refresh() confirms it with the service
 * and signOut() ends it; users from the service reach the state through apply(). Sign-ins and
 * sign-outs raise m_generation, and work that was waiting meanwhile compares it to notice that its
 * session is over. Keychain reads here avoid prompts, except the one personActed() queues after a
 * refusal.
 */
#include "account/SessionStore.h"

#include "account/AccountApi.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "core/Task.h"
#include "service/AccountRecord.h"
#include "service/ServerFlags.h"

#include <QPointer>
#include <QThread>

namespace vq {

namespace {

// Calls a link when the application set it.
template <class F, class... A>
void call(const F& link, const A&... args)
{
    if (link)
        link(args...);
}

// The keyring's answer to a queued write or removal; a failure is logged (without the value).
std::function<void(SecretStatus)> reportFailure(const Logger& log, const char* what, const QString& account)
{
    // The logger is copied because the answer may come later, on the keyring's thread. `what` is
    // kept as a bare pointer, so it must be a string literal or live as long.
    return [log, what, account](SecretStatus status) {
        if (status != SecretStatus::ok)
            log.error("Couldn't ", what, " ", account, " in the keychain (", qint32(status), ")");
    };
}

} // namespace

SessionStore::SessionStore(Defaults& defaults, ServerClient& client, SecretStore& secrets, AccountLinks links)
    : m_defaults(defaults), m_client(client), m_keychain(secrets), m_links(std::move(links))
{
    // Without a readable token the user id isn't read and no history is activated. Nothing is
    // asked of the service until refresh().
    if (!remember(m_keychain.read(Keychain::tokenItem, false)))
        return;
    const Keychain::Read userId = m_keychain.read(Keychain::userIdItem, false);
    if (userId.isValue()) {
        m_cachedUserId = userId.text();
        call(m_links.activateHistory, userId.text());
    }
}

SessionStore::~SessionStore() = default;

bool SessionStore::aiConsented() const
{
    const auto& user = m_state.user();
    if (!user || !user->aiConsent)
        return false;
    // A user without a required version is held to version 1. Consent to version 1 no longer
    // counts once version 2 is required.
    return user->aiConsent->version >= user->requiredAiPolicyVersion.value_or(1);
}

void SessionStore::setLastError(std::optional<QString> text)
{
    if (m_lastError == text)
        return;
    m_lastError = std::move(text);
    Q_EMIT lastErrorChanged();
}

void SessionStore::setBusy(bool busy)
{
    if (m_isBusy == busy)
        return;
    m_isBusy = busy;
    Q_EMIT isBusyChanged();
}

void SessionStore::setSignInBrowser(std::optional<QString> name)
{
    if (m_signInBrowser == name)
        return;
    m_signInBrowser = std::move(name);
    Q_EMIT signInBrowserChanged();
}

void SessionStore::setState(State state)
{
    // Applying an equal state again emits nothing, so listeners hear of real changes only.
    if (m_state == state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

std::optional<QString> SessionStore::remember(const Keychain::Read& read)
{
    // A refusal is remembered for personActed(), since the item may still exist; a missing item is
    // a clear answer and resets the flag. Neither touches a token already cached.
    switch (read.kind()) {
    case Keychain::Read::Kind::value:
        m_cachedToken = read.text();
        m_keychainDenied = false;
        return read.text();
    case Keychain::Read::Kind::refused: m_keychainDenied = true; return std::nullopt;
    case Keychain::Read::Kind::notFound: m_keychainDenied = false; return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> SessionStore::currentToken()
{
    if (m_cachedToken)
        return m_cachedToken;
    // Asked again on each call while no token is cached, and without a prompt.
    return remember(m_keychain.read(Keychain::tokenItem, false));
}

QCoro::Task<std::optional<QString>> SessionStore::sessionToken()
{
    std::optional<QString> token = currentToken();
    co_return token;
}

QCoro::Task<void> SessionStore::refresh()
{
    if (m_cachedToken) {
        remember(Keychain::Read::value(*m_cachedToken));
    } else {
        const Keychain::Read read = m_keychain.read(Keychain::tokenItem, false);
        remember(read);
        // A refusal doesn't show that the session is gone, so the state stays as it is; only a
        // missing item signs out.
        if (read.isRefused()) {
            m_log.error("Keychain read denied (", qint32(read.status()), "); keeping session state");
            co_return;
        }
        if (read.isNotFound()) {
            signOut(false);
            co_return;
        }
    }

    // Taken before the wait: if it is 3 here and a sign-out makes it 4, the answer below is
    // dropped.
    const quint64 generation = m_generation;
    // The store can be destroyed during the request, so `self` is checked before any member is
    // touched, m_generation included.
    QPointer<SessionStore> self(this);
    auto answer = co_await AccountApi::me(m_client);
    if (!self)
        co_return;
    if (generation != m_generation) {
        // A sign-out or another sign-in came first: this answer belongs to a session that ended.
        m_log.info("Dropping a session refresh that outlived its session");
        co_return;
    }
    if (!answer) {
        // Only a rejected token ends the session; after any other failure the state and the token
        // are kept.
        if (answer.error().is(ClientError::Kind::unauthorized)) {
            m_log.info("Stored session rejected; signing out");
            signOut(false);
        } else {
            m_log.error("Session refresh failed: ", answer.error().description());
        }
        co_return;
    }
    apply(answer->user, false);
    applyFlags(*answer);
    // Emitted last, when the user and the flags are already in place.
    Q_EMIT sessionConfirmed();
}

void SessionStore::applyFlags(const MeResponse& me)
{
    if (!me.flags)
        return;
    ServerFlags(m_defaults).apply(*me.flags);
}

bool SessionStore::completionPendingFor(const QString& userId) const
{
    // The key holds a user id and not a plain yes, so one account's finished walkthrough isn't
    // credited to another.
    return m_defaults.string(QLatin1String(kCompletionPendingKey)) == userId;
}

void SessionStore::apply(const User& given, bool allowKeychainUI)
{
    User user = given;
    // The walkthrough was finished here; the service has not heard of it yet.
    if (!user.onboardingCompleted && completionPendingFor(user.id))
        user.onboardingCompleted = true;
    if (m_cachedUserId != user.id) {
        // A queued write answers later, so the id is cached at once and a failure is only logged.
        // The direct write's result is known here, and the id is cached only if it succeeded.
        if (allowKeychainUI) {
            m_keychain.setQueued(user.id, Keychain::userIdItem, reportFailure(m_log, "write", Keychain::userIdItem));
            m_cachedUserId = user.id;
        } else if (m_keychain.set(user.id, Keychain::userIdItem, false)) {
            m_cachedUserId = user.id;
        } else {
            // Tried again by the next apply.
            m_log.error("Couldn't write ", Keychain::userIdItem, " in the keychain");
        }
    }
    // Comes before the state, so whoever reacts to stateChanged finds the history activated. It is
    // called on each apply, also for the same user.
    call(m_links.activateHistory, user.id);
    setState(State::ready(user));
}

void SessionStore::store(const QString& token, const User& user)
{
    // Raised first, so a refresh or keychain read still under way for the previous session is
    // ignored when it answers.
    ++m_generation;
    m_keychain.setQueued(token, Keychain::tokenItem, reportFailure(m_log, "write", Keychain::tokenItem));
    // The queued write isn't waited for; the session works from the cached token even if the
    // keychain refuses it.
    m_cachedToken = token;
    m_keychainDenied = false;
    apply(user, true);
}

void SessionStore::signOut(bool allowKeychainUI)
{
    ++m_generation;
    call(m_links.cancelSettingsPush);

    // Must be known before the items are removed, as a read afterwards would find none. The
    // keychain is asked only when no id is cached.
    const bool hadAccount = m_cachedUserId.has_value() || m_keychain.read(Keychain::userIdItem, false).isValue();

    // A failed removal is logged and doesn't stop the sign-out.
    for (const QString& item : {Keychain::tokenItem, Keychain::userIdItem}) {
        if (allowKeychainUI) {
            m_keychain.removeQueued(item, reportFailure(m_log, "remove", item));
        } else if (const SecretStatus status = m_keychain.remove(item, false); status != SecretStatus::ok) {
            reportFailure(m_log, "remove", item)(status);
        }
    }

    m_cachedToken.reset();
    m_cachedUserId.reset();
    m_keychainDenied = false;
    call(m_links.deactivateHistory);
    ServerFlags(m_defaults).forgetAccountOnlyFlags();
    // Set after the cached token, the history and the account's flags are cleared, so listeners
    // don't meet leftovers of the old account there.
    setState(State::signedOut());
    // refresh() also comes through here when no token is stored; without a known account the
    // preferences are left alone.
    if (hadAccount)
        call(m_links.resetAccountPreferences);
    m_log.info("Signed out");
}

void SessionStore::personActed()
{
    // Asks only when an earlier read was refused, no session is there and no question is open, so
    // repeated actions don't queue several prompts.
    if (!m_keychainDenied)
        return;
    if (m_cachedToken || m_state.isReady())
        return;
    if (m_askingKeychain)
        return;
    m_askingKeychain = true;
    m_log.notice("Keychain refused the token earlier; asking again now the person is here");

    // The read may show the keyring's prompt: it runs on the keyring's thread, and its answer
    // comes back here.
    QPointer<SessionStore> self(this);
    QThread* home = thread();
    const quint64 generation = m_generation;
    // The callback runs on the keyring's thread and only passes `self` on. It is tested on the
    // store's own thread, where the store can't disappear between the test and the call.
    m_keychain.readQueued(Keychain::tokenItem, [self, home, generation](Keychain::Read read) {
        postToThread(home, [self, generation, read] {
            if (self)
                self->adoptReread(read, generation);
        });
    });
}

void SessionStore::adoptReread(const Keychain::Read& read, quint64 generation)
{
    // Cleared before the generation is compared, or an outdated answer would block later questions
    // for good.
    m_askingKeychain = false;
    // A sign-in or sign-out while the prompt was open settled the session already.
    if (generation != m_generation)
        return;
    // The flag stays set, so the person's next action asks again.
    if (read.isRefused()) {
        m_keychainDenied = true;
        return;
    }
    // With the token cached, refresh() goes straight to the service without reading the keychain
    // again.
    if (read.isValue())
        m_cachedToken = read.text();
    m_keychainDenied = false;
    QCoro::Task<void> resumed = refresh(); // runs on; signs out when there was no item
}

QCoro::Task<void> SessionStore::markOnboardingComplete()
{
    if (m_state.isSignedOut())
        co_return;
    // Copied, because the state may hold another user by the time the request returns.
    const QString userId = m_state.user()->id;
    // Kept before the request goes: a failure, or a quit while it is under way, leaves it for
    // the next launch.
    m_defaults.set(QLatin1String(kCompletionPendingKey), userId);
    // The state changes without waiting for the service, so the walkthrough counts as finished
    // even offline.
    if (!m_state.user()->onboardingCompleted) {
        User updated = *m_state.user();
        updated.onboardingCompleted = true;
        setState(State::ready(std::move(updated)));
    }
    QPointer<SessionStore> self(this);
    const auto sent = co_await AccountApi::completeOnboarding(m_client);
    if (!self)
        co_return;
    // The pending key stays in place, and resendPendingCompletion() can send it again.
    if (!sent) {
        m_log.error("Couldn't record onboarding completion: ", sent.error().description());
        co_return;
    }
    // Another account may have written its own id under the key during the request; that entry
    // must stay.
    if (completionPendingFor(userId))
        m_defaults.remove(QLatin1String(kCompletionPendingKey));
}

QCoro::Task<void> SessionStore::resendPendingCompletion()
{
    // A reference into the state, used only before the co_await, during which the state can
    // change.
    const auto& user = m_state.user();
    if (!user || !completionPendingFor(user->id))
        co_return;
    m_log.info("Sending the walkthrough's completion again: the service never confirmed it");
    co_await markOnboardingComplete();
}

void SessionStore::applyConsent(const User& from)
{
    if (m_state.isSignedOut())
        return;
    // Only the two consent fields are taken over; the rest of `from` is ignored, so it can't
    // overwrite newer details of the current user.
    User merged = *m_state.user();
    merged.aiConsent = from.aiConsent;
    merged.requiredAiPolicyVersion = from.requiredAiPolicyVersion;
    apply(merged, false);
}

void SessionStore::consentLapsed()
{
    // Nothing to do without a recorded consent. Otherwise it is cleared locally, and aiConsented()
    // answers false until a user with consent is applied.
    if (m_state.isSignedOut() || !m_state.user()->aiConsent)
        return;
    User lapsed = *m_state.user();
    lapsed.aiConsent.reset();
    apply(lapsed, false);
}

} // namespace vq
