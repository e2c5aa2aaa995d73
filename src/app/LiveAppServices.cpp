/*
 * Joins the application's launch and quit steps to the shared objects that carry them out.
 * Construction installs the history store and connects settings, history, dock presence and main
 * window; most other methods then forward to one shared object. The session store is the
 * exception: sessionStore() makes it on first use and ties the dictionary, the sign-in gate and
 * the consent model to it. Methods that need the account therefore go through sessionStore() and
 * not straight to the static liveSessionStore(), which makes the store without those connections.
 */
#include "app/LiveAppServices.h"

#include "account/AIConsent.h"
#include "account/AccountActions.h"
#include "account/AppleSignIn.h"
#include "account/Keychain.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/DockPresence.h"
#include "app/Settings.h"
#include "app/SettingsSync.h"
#include "audio/AudioRecorder.h"
#include "audio/AudioDucking.h"
#include "audio/MicrophonePermission.h"
#include "coach/LearningSidebar.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "diagnostics/Diagnostics.h"
#include "diagnostics/MainThreadWatchdog.h"
#include "dictation/AccessibilityPermission.h"
#include "dictionary/TermStore.h"
#include "dictionary/TermsApi.h"
#include "history/HistoryApi.h"
#include "history/HistoryStore.h"
#include "platform/AppActivation.h"
#include "platform/EventSource.h"
#include "service/ServerClient.h"
#include "service/ServerFlags.h"
#include "platform/IdleTime.h"
#include "transforms/ProofreadService.h"
#include "window/MainWindowController.h"

#include <QWindow>

namespace vq {

namespace {

// The history store with the application's settings and service client; installed before the
// session store's first use activates an account.
void installHistoryStore()
{
    HistoryStore::Links links = HistoryStore::coreLinks();
    // Both links look their shared object up when they are called, so installing the store creates
    // neither the settings nor the service client.
    links.preferredLanguages = [] { return Settings::shared().preferredLanguages(); };
    links.fetchStats = [](CancelToken token) { return HistoryApi::fetchStats(ServerClient::shared(), std::move(token)); };
    Shared<HistoryStore>::install(std::make_shared<HistoryStore>(HistoryStore::defaultRoot(), std::move(links)));
}

} // namespace

LiveAppServices::LiveAppServices()
{
    // Must come first: the next line already asks for HistoryStore::shared(), which has to be the
    // store installed here with its links.
    installHistoryStore();
    connectNeighbours(Settings::shared(), HistoryStore::shared(), DockPresence::shared(), MainWindowController::shared());
}

void LiveAppServices::connectNeighbours(Settings& settings, HistoryStore& history, DockPresence& dock, MainWindowController& window)
{
    // Acts only when keeping audio is switched off; switching it on leaves the history alone. The
    // receiver of each connection here is its own sender, so `history` and `dock`, captured by
    // reference, must outlive `settings` and `window`.
    QObject::connect(&settings, &Settings::keepAudioChanged, &settings, [&history](bool keep) {
        if (!keep)
            history.discardAllAudio();
    });
    // The signal reports later changes only, so the present value is copied once by hand. Writing
    // the field does not call apply(); the policy is first set when a setter or another caller
    // does.
    dock.iconWanted = settings.showDockIcon();
    QObject::connect(&settings, &Settings::showDockIconChanged, &settings, [&dock](bool wanted) { dock.setIconWanted(wanted); });
    QObject::connect(&window, &MainWindowController::openChanged, &window, [&dock](bool open) { dock.setWindowIsOpen(open); });
}

LiveAppServices::~LiveAppServices() = default;

std::shared_ptr<EventSource> LiveAppServices::eventSource() { return makeEventSource(); }

void LiveAppServices::startWatchdog() { MainThreadWatchdog::shared().start(Diagnostics::shared().installId()); }

void LiveAppServices::recoverStrandedDucking() { AudioDucking::recoverStranded(); }

void LiveAppServices::registerServicesProvider(DictationSession& session)
{
    // Held in a member because the provider has to live on after this call. It keeps working with
    // `session`, and calling this again replaces the earlier provider.
    m_proofread = std::make_unique<ProofreadService>(Logger(QStringLiteral("ProofreadService")), session);
    m_proofread->registerProvider();
}

void LiveAppServices::installDiagnostics()
{
    // Crash and exception reports are not built yet.
}

QCoro::Task<void> LiveAppServices::reportLaunch()
{
    // Launch-health and pending-hang reports are not built yet.
    co_return;
}

void LiveAppServices::startSettingsSync() { SettingsSync::shared().start(); }

void LiveAppServices::refreshLearningSidebar() { LearningSidebar::shared().refresh(0); }

SessionStore::AccountLinks LiveAppServices::accountLinks()
{
    // Each link finds its target at the time of the call. The session store can thus be built
    // without first creating the history store, the settings or their sync.
    SessionStore::AccountLinks links;
    links.activateHistory = [](const QString& id) { HistoryStore::shared().activate(id); };
    links.deactivateHistory = [] { HistoryStore::shared().deactivate(); };
    links.cancelSettingsPush = [] { SettingsSync::shared().cancelPendingPush(); };
    links.resetAccountPreferences = [] { Settings::shared().resetAccountPreferences(); };
    return links;
}

SessionStore& LiveAppServices::liveSessionStore()
{
    // Makes the store on demand and does no more than that: followers are connected in
    // sessionStore(). The consent model uses this function, so building it from within
    // sessionStore() does not lead back into that method.
    return Shared<SessionStore>::get([] {
        auto store = std::make_shared<SessionStore>(Defaults::shared(), ServerClient::shared(), accountLinks());
        // One object serves under two types: the session store is also the shared TokenSource, and
        // both registrations share its ownership.
        Shared<TokenSource>::install(store);
        return store;
    });
}

AIConsent& LiveAppServices::liveConsent()
{
    // The links are callbacks, so the consent model learns of the walkthrough and the permissions
    // as they stand when it asks, not as they were when it was made.
    return Shared<AIConsent>::get([] {
        AIConsent::Links links;
        links.showHome = [] { MainWindowController::shared().show(MainTab::home); };
        links.walkthroughActive = [] { return Onboarding::shared().isActive(); };
        links.permissionsMissing = [] {
            // One missing permission is enough: with accessibility granted and the microphone
            // still undecided, the result is true.
            return !AccessibilityPermission::shared().isGranted()
                || MicrophonePermission::shared().status() != MicrophonePermission::Status::granted;
        };
        links.beginDeviceSetup = [] { Onboarding::shared().begin(OnboardingRun::deviceSetup, false); };
        return std::make_shared<AIConsent>(liveSessionStore(), SignInGate::shared(), ServerClient::shared(),
                                           std::move(links));
    });
}

std::unique_ptr<AudioRecorder> LiveAppServices::makeAudioRecorder()
{
    // The flag is passed as a function that reads the stored defaults on each call, so a recorder
    // made earlier can see a changed value.
    return std::make_unique<AudioRecorder>(AudioCapture::shared(), AudioDevices::shared(), Diagnostics::shared(),
                                           [] { return ServerFlags(Defaults::shared()).advancedDiagnostics(); });
}

SessionStore& LiveAppServices::sessionStore() const
{
    // The first use makes the store, which reads the keyring: at launch that is the status
    // item's set-up, after the log has started. The state is followed from then on.
    SessionStore& store = liveSessionStore();
    // The connections below are made once for each LiveAppServices. Without this check every
    // query, even isSignedIn(), would add another set, and one state change would be announced
    // several times.
    if (!m_followingSession) {
        // Set before the connecting starts, so that a call coming back into sessionStore()
        // meanwhile gets the store and does not connect again.
        m_followingSession = true;
        connect(&store, &SessionStore::stateChanged, this, &AppServices::sessionStateChanged);
        // The dictionary belongs to the signed-in account and goes with it.
        TermStore& terms = TermStore::shared();
        // Linked before followAccount is connected, so the term store knows how to find its
        // account when the first change arrives. The function reads the user anew each time and
        // returns nothing while nobody is signed in.
        terms.link({std::make_shared<TermsApi>(ServerClient::shared()), &Defaults::shared(), [&store]() -> std::optional<QString> {
                        const auto& user = store.state().user();
                        return user ? std::optional<QString>(user->id) : std::nullopt;
                    }});
        connect(&store, &SessionStore::stateChanged, &terms, &TermStore::followAccount);
        // A session the service confirmed takes the sign-in screen down; consent is asked
        // through the one consent model.
        SignInGate::shared().follow(store);
        // Called for its effect alone: it creates the consent model now, with the session, and the
        // returned reference is not needed.
        liveConsent();
    }
    return store;
}

// Even this plain question may create the session store and connect its followers, if it is the
// first to need them.
bool LiveAppServices::isSignedIn() const { return sessionStore().isSignedIn(); }

bool LiveAppServices::hasCachedToken() const { return sessionStore().cachedToken().has_value(); }

AppServices::TokenLookup LiveAppServices::rememberStoredToken()
{
    const Keychain::Read read = Keychain::read(Keychain::tokenItem, false);
    // Every outcome is handed on, a refusal or a missing item as well as a token, before it is
    // translated for the caller.
    sessionStore().remember(read);
    switch (read.kind()) {
    case Keychain::Read::Kind::value: return TokenLookup::found;
    case Keychain::Read::Kind::refused: return TokenLookup::refused;
    case Keychain::Read::Kind::notFound: return TokenLookup::missing;
    }
    // Reached only by a kind outside the three cases. It counts as refused, so an unknown outcome
    // is not reported as a missing token.
    return TokenLookup::refused;
}

QCoro::Task<void> LiveAppServices::refreshSession() { co_await sessionStore().refresh(); }

QCoro::Task<void> LiveAppServices::pullSettings() { co_await SettingsSync::shared().pull(); }

QCoro::Task<void> LiveAppServices::refreshTerms()
{
    sessionStore(); // links the term store to the session
    co_await TermStore::shared().refresh();
}

std::optional<Onboarding::RelaunchNote> LiveAppServices::takeRelaunchNote()
{
    return Onboarding::shared().takeRelaunchNote();
}

void LiveAppServices::resumeOnboarding(const Onboarding::RelaunchNote& note) { Onboarding::shared().resume(note); }

std::optional<OnboardingRun> LiveAppServices::automaticOnboardingRun() { return Onboarding::shared().automaticRun(); }

void LiveAppServices::beginOnboarding(OnboardingRun run) { Onboarding::shared().begin(run, false); }

bool LiveAppServices::onboardingIsActive() const { return Onboarding::shared().isActive(); }

void LiveAppServices::beginSignInGate() { SignInGate::shared().begin(MainWindowController::shared()); }

bool LiveAppServices::signInGateIsActive() const { return SignInGate::shared().isActive(); }

bool LiveAppServices::accessibilityIsGranted() const { return AccessibilityPermission::shared().isGranted(); }

// The pending prompt is stored in m_prompt so that it outlasts this call; asking again replaces
// the earlier one.
void LiveAppServices::promptForAccessibility()
{
    // The permission's poll picks the new state up; the answer itself needs no handling here.
    m_prompt.emplace(AccessibilityPermission::shared().trust().prompt());
}

void LiveAppServices::offerLaunchAtLogin() { AccountActions::offerLaunchAtLogin(); }

void LiveAppServices::showMainWindow() { MainWindowController::shared().show(); }

void LiveAppServices::restoreMainWindowBehind() { MainWindowController::shared().showBehind(); }

bool LiveAppServices::mainWindowIsKey() const
{
    const QWindow* window = MainWindowController::shared().window();
    // A main window that has not been made yet counts as not being key.
    return window && window->isActive();
}

QString LiveAppServices::callbackScheme() const { return AppleSignIn::callbackScheme(); }

bool LiveAppServices::handleSignInCallback(const SchemeUrl& url) { return AppleSignIn::handleCallback(url); }

double LiveAppServices::secondsSinceLastInput() const
{
    // Without an answer (no display, no screen-saver extension) the person counts as present.
    return IdleTime::shared().sinceLastInput().seconds;
}

void LiveAppServices::restoreDuckedVolume(double timeoutSeconds) { AudioDucking::shared().restoreNow(timeoutSeconds); }

bool LiveAppServices::settingsPushPending() const { return SettingsSync::shared().hasPendingPush(); }

QCoro::Task<void> LiveAppServices::flushSettings() { co_await SettingsSync::shared().flush(); }

} // namespace vq
