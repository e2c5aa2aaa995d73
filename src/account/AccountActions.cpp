/*
 * Runs the sign-ins and the account's deletion as coroutines and reports busy state, error text
 * and browser name through the session store. A provider sign-in goes from begin() through the
 * provider and the service to adopt(), which stores the session and awaits finishSignIn(), and
 * then to end(). A session that comes with a recovery code waits in m_pending until
 * adoptPendingCode() sends it through adopt() as well. Code that resumes after a wait checks the
 * object and its token before using members, and returns without end() if either is gone.
 */
#include "account/AccountActions.h"

#include "account/AccountApi.h"
#include "account/RecoveryCode.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/launch/LaunchAtLogin.h"
#include "core/Localized.h"
#include "kit/LinkedText.h"
#include "service/ServerClient.h"

#include <QPointer>

namespace vq {

// Both openers look up the link when they are called, and answer false when it is unset, so the
// sign-in is told that no page was opened.
AccountActions::AccountActions(SessionStore& store, ServerClient& client, SignInGate& gate, Links links, Clock& clock)
    : m_store(store)
    , m_client(client)
    , m_gate(gate)
    , m_links(std::move(links))
    , m_apple([this](const QUrl& url) { return m_links.openPage && m_links.openPage(url); }, clock)
    , m_google([this](const QUrl& url) { return m_links.openPage && m_links.openPage(url); }, clock)
{ }

// Cancelled before the members are destroyed, while a QPointer to this object would still read as
// alive.
AccountActions::~AccountActions() { m_life.cancel(); }

// Tries to turn launch at login on once per person asked. The mark is set only if the setting is
// really on afterwards: when setEnabled(true) does not take, hasBeenAsked() stays false and the
// next sign-in tries again. Once marked, a later choice to turn it off is left alone.
void AccountActions::offerLaunchAtLogin(LaunchAtLogin& launchAtLogin, bool signedIn)
{
    if (!signedIn || launchAtLogin.hasBeenAsked())
        return;
    if (!launchAtLogin.isEnabled())
        launchAtLogin.setEnabled(true);
    if (launchAtLogin.isEnabled())
        launchAtLogin.markAsked();
}

void AccountActions::signInWithApple() { m_tasks.add(runAppleSignIn()); }
void AccountActions::signInWithGoogle() { m_tasks.add(runGoogleSignIn()); }
void AccountActions::deleteAccount() { m_tasks.add(runDeleteAccount()); }

void AccountActions::cancelPending()
{
    m_apple.cancelPending();
    m_google.cancelPending();
}

void AccountActions::openPage(const QUrl& url)
{
    if (m_links.openPage)
        m_links.openPage(url);
}

QString AccountActions::footer(const QColor& tint)
{
    const QString text = localized(
        QStringLiteral("onboarding.signIn.footer %1$@ %2$@"),
        {termsUrl().toString(QUrl::FullyEncoded), privacyUrl().toString(QUrl::FullyEncoded)});
    return linkedText(text, tint);
}

// The vq:: prefix is needed: unqualified, the name would find this member and call itself without
// end.
QString AccountActions::linkedText(const QString& text, const QColor& tint) { return vq::linkedText(text, tint); }

void AccountActions::begin()
{
    m_store.setLastError(std::nullopt);
    m_store.setBusy(true);
}

// Ends failed runs as well as good ones, so it leaves the last error in place for the person to
// read.
void AccountActions::end()
{
    m_store.setBusy(false);
    m_store.setSignInBrowser(std::nullopt);
}

void AccountActions::fail(const QString& text) { m_store.setLastError(text); }

QCoro::Task<void> AccountActions::runAppleSignIn()
{
    QPointer<AccountActions> self(this);
    const CancelToken life = m_life;
    begin();
    if (m_links.ensureCallbackHandler)
        m_links.ensureCallbackHandler();
    // The page opens in the default browser: the row names that one.
    m_store.setSignInBrowser(
        GoogleSignIn::browserName(m_links.defaultBrowserName ? m_links.defaultBrowserName() : std::nullopt));
    const AppleSignIn::Answer answer = co_await m_apple.signIn(life);
    if (!self || life.isCancelled())
        co_return;
    if (!answer) {
        // A cancelled sign-in ends quietly, with no error text.
        if (!answer.error().isCanceled())
            fail(answer.error().description());
        co_return end();
    }
    // The answer is const, so the credential is copied out before it can be moved into the
    // request.
    AppleCredential credential = *answer;
    auto session = co_await AccountApi::signInWithApple(m_client, std::move(credential));
    if (!self || life.isCancelled())
        co_return;
    if (!session) {
        fail(session.error().description());
        co_return end();
    }
    co_await adopt(*session, false);
    if (!self || life.isCancelled())
        co_return;
    // Reached only after adopt() has finished, so the store stays busy through the settings,
    // account and term refreshes too.
    end();
}

QCoro::Task<void> AccountActions::runGoogleSignIn()
{
    QPointer<AccountActions> self(this);
    const CancelToken life = m_life;
    begin();
    auto config = co_await AccountApi::googleSignInConfig(m_client);
    if (!self || life.isCancelled())
        co_return;
    if (!config) {
        const ClientError& e = config.error();
        // A server or unavailable error gets the text about Google sign-in being unavailable;
        // other kinds keep their own description.
        fail(e.is(ClientError::Kind::server) || e.is(ClientError::Kind::unavailable)
                 ? localized("settings.general.google.unavailable")
                 : e.description());
        co_return end();
    }
    m_store.setSignInBrowser(
        GoogleSignIn::browserName(m_links.defaultBrowserName ? m_links.defaultBrowserName() : std::nullopt));
    // The exchange captures the client rather than this object, and after its wait it uses only
    // its own local result.
    ServerClient& client = m_client;
    GoogleSignIn::Exchange exchange =
        [&client](GoogleCredential credential) -> QCoro::Task<Result<SessionResponse, SignInError>> {
        auto session = co_await AccountApi::signInWithGoogle(client, std::move(credential));
        if (session)
            co_return *session;
        if (session.error().is(ClientError::Kind::unauthorized))
            co_return SignInError::failed(localized("settings.general.google.rejected"));
        co_return SignInError::failed(session.error().description());
    };
    GoogleSignInConfig google = *config;
    // Unlike the Apple call, this one is given the exchange to run and so yields a session, not a
    // credential.
    auto session = co_await m_google.signIn(std::move(google), std::move(exchange), life);
    if (!self || life.isCancelled())
        co_return;
    if (!session) {
        if (!session.error().isCanceled())
            fail(session.error().description());
        co_return end();
    }
    co_await adopt(*session, true);
    if (!self || life.isCancelled())
        co_return;
    end();
}

// The session is stored before the first wait, because the refreshes in finishSignIn() work on the
// signed-in account. The reference is not used after that point, so the caller's session need not
// outlive the wait.
QCoro::Task<void> AccountActions::adopt(const SessionResponse& session, bool comeForward)
{
    m_store.store(session.token, session.user);
    if (comeForward && m_links.bringForward)
        m_links.bringForward();
    QPointer<AccountActions> self(this);
    const CancelToken life = m_life;
    co_await finishSignIn();
    if (!self || life.isCancelled())
        co_return;
    // Asked afresh, since the refresh may have left nobody signed in; finishSignIn() returns early
    // in that case, but this line still runs.
    if (m_links.offerLaunchAtLogin)
        m_links.offerLaunchAtLogin(m_store.isSignedIn());
}

// Takes the session by value so that it lives in the coroutine's frame; adoptPendingCode() returns
// while the task may still be running, and its local would be gone.
QCoro::Task<void> AccountActions::adoptSession(SessionResponse session) { co_await adopt(session, false); }

void AccountActions::holdCode(const CodedSessionResponse& answer, const QString& username, bool recovered)
{
    // Nothing reaches the store yet, so this answer does not sign the person in until
    // adoptPendingCode() is called. A second call replaces the code and session held.
    m_pending = PendingCode{answer.recoveryCode, username, SessionResponse{answer.token, answer.user}, recovered};
    Q_EMIT pendingCodeChanged();
}

void AccountActions::adoptPendingCode()
{
    if (!m_pending)
        return;
    // Taken out and cleared before the task starts, so a repeated call finds nothing pending and
    // the session is adopted once.
    const SessionResponse session = std::move(m_pending->session);
    m_pending.reset();
    Q_EMIT pendingCodeChanged();
    m_tasks.add(adoptSession(session));
}

QString AccountActions::groupedCode(const QString& code) { return RecoveryCode::grouped(code); }

void AccountActions::copyRecoveryCode(const QString& code)
{
    if (m_links.copySecret)
        m_links.copySecret(RecoveryCode::grouped(code));
}

// Awaits the settings, the account and the terms one after another, so the gate drops only when
// all three steps are done. An unset link skips its step.
QCoro::Task<void> AccountActions::finishSignIn()
{
    QPointer<AccountActions> self(this);
    const CancelToken life = m_life;
    if (m_links.pullSettings)
        co_await m_links.pullSettings();
    if (!self || life.isCancelled())
        co_return;
    co_await m_store.refresh();
    if (!self || life.isCancelled())
        co_return;
    if (m_links.refreshTerms)
        co_await m_links.refreshTerms();
    if (!self || life.isCancelled())
        co_return;
    // Read after the last wait, because the refresh can change it. Without a user the gate stays
    // as it is and no walkthrough starts.
    const auto& user = m_store.state().user();
    if (!user)
        co_return;
    m_gate.setActive(false);
    if (m_links.beginDueWalkthrough)
        m_links.beginDueWalkthrough(*user);
}

// Sets the busy flag directly instead of using begin() and end(), which also deal with the sign-in
// browser. Local state is cleared only after the service has accepted the deletion; a failure at
// either step shows its text and leaves the person signed in.
QCoro::Task<void> AccountActions::runDeleteAccount()
{
    QPointer<AccountActions> self(this);
    const CancelToken life = m_life;
    m_store.setLastError(std::nullopt);
    m_store.setBusy(true);
    auto request = co_await m_client.authorizedRequest(QStringLiteral("api/v1/account"));
    if (!self || life.isCancelled())
        co_return;
    if (!request) {
        fail(request.error().description());
        co_return m_store.setBusy(false);
    }
    ServiceRequest del = *request;
    // The authorized request is built first and only its method is changed, so it keeps whatever
    // authorization it was given.
    del.method = "DELETE";
    auto answer = co_await m_client.send(del, false, life);
    if (!self || life.isCancelled())
        co_return;
    if (!answer) {
        fail(answer.error().description());
        co_return m_store.setBusy(false);
    }
    // The overlay closes while the account is still present, then the sign-out follows, and the
    // walkthrough is dismissed before the gate comes up.
    if (m_links.closeOverlay)
        m_links.closeOverlay();
    m_store.signOut(true);
    if (m_links.dismissWalkthrough)
        m_links.dismissWalkthrough();
    if (m_links.raiseGate)
        m_links.raiseGate();
    m_store.setBusy(false);
}

} // namespace vq
