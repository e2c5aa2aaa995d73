/*
 * Builds the account's session store, the consent model, the sign-in actions and the coach's
 * presentation, and installs each as a shared instance. makeSessionStore() has to run first,
 * because makeAccountAndCoaching() dereferences the pointer it leaves behind. The objects reach
 * the rest of the application through link callbacks that look up their targets when called, not
 * when the links are filled. The consent model and the main window's overlay are also tied
 * together by signals in both directions.
 */
#include "shell/LiveComposition.h"

#include "account/AIConsent.h"
#include "account/AccountActions.h"
#include "account/AppleSignIn.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/launch/LaunchAtLogin.h"
#include "audio/MicrophonePermission.h"
#include "coach/TipPresentation.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "dictation/AccessibilityPermission.h"
#include "dictionary/TermStore.h"
#include "history/HistoryStore.h"
#include "onboarding/Onboarding.h"
#include "platform/Browser.h"
#include "platform/Pasteboard.h"
#include "platform/SchemeHandler.h"
#include "platform/SecretStore.h"
#include "service/ServerClient.h"
#include "service/TokenSource.h"
#include "settings/Settings.h"
#include "settings/SettingsSync.h"
#include "window/MainWindowController.h"
#include "window/MainWindowModel.h"

#include <QCoreApplication>

namespace vq {

namespace {

// What the session store changes beside itself as accounts come and go.
SessionStore::AccountLinks accountLinks()
{
    SessionStore::AccountLinks links;
    links.activateHistory = [](const QString& id) { HistoryStore::shared().activate(id); };
    links.deactivateHistory = [] { HistoryStore::shared().deactivate(); };
    links.cancelSettingsPush = [] { SettingsSync::shared().cancelPendingPush(); };
    links.resetAccountPreferences = [] { Settings::shared().resetAccountPreferences(); };
    return links;
}

// The consent model over the session store and the gate; its sheet is the main window's consent
// overlay, shown and closed together.
std::shared_ptr<AIConsent> makeConsent(SessionStore& store)
{
    AIConsent::Links links;
    links.showHome = [] { MainWindowController::shared().show(MainTab::home); };
    links.walkthroughActive = [] { return Onboarding::shared().isActive(); };
    // One missing permission is enough, and any microphone status other than granted counts as
    // missing.
    links.permissionsMissing = [] {
        return !AccessibilityPermission::shared().isGranted() ||
            MicrophonePermission::shared().status() != MicrophonePermission::Status::granted;
    };
    links.beginDeviceSetup = [] { Onboarding::shared().begin(OnboardingRun::deviceSetup, false); };
    links.openPage = [](const QUrl& url) { Browser::shared().open(url); };
    auto consent = std::make_shared<AIConsent>(store, SignInGate::shared(), ServerClient::shared(), std::move(links));
    MainWindowModel& window = MainWindowModel::shared();
    // Carries the sheet's state to the window. Closing clears the overlay only while it is still
    // the consent one, so an overlay that has taken its place stays up.
    QObject::connect(consent.get(), &AIConsent::sheetShownChanged, &window, [&window](bool shown) {
        if (shown)
            window.setOverlay(WindowOverlay::consent());
        else if (window.overlay() == WindowOverlay::consent())
            window.setOverlay(std::nullopt);
    });
    // Carries the window's state back: when another overlay replaces the consent one, or it is
    // cleared, the sheet closes too. The resulting sheetShownChanged(false) finds no consent
    // overlay and changes nothing, so the two handlers don't chase each other. The model is the
    // connection's context, so the plain pointer isn't used after the model is destroyed;
    // capturing a shared pointer here would keep the model alive instead.
    QObject::connect(&window, &MainWindowModel::overlayChanged, consent.get(), [&window, sheet = consent.get()] {
        if (sheet->sheetShown() && window.overlay() != WindowOverlay::consent())
            sheet->closeSheet();
    });
    return consent;
}

// The sign-in actions: the browser's sign-in pages and their callback, what follows a sign-in.
std::shared_ptr<AccountActions> makeAccountActions(SessionStore& store)
{
    AccountActions::Links links;
    links.openPage = [](const QUrl& url) { return Browser::shared().open(url); };
    links.defaultBrowserName = [] { return Browser::shared().defaultName(); };
    links.ensureCallbackHandler = [] {
        SchemeHandler::shared().ensure(AppleSignIn::callbackScheme(), QCoreApplication::applicationFilePath());
    };
    links.bringForward = [] { MainWindowController::shared().show(); };
    // This coroutine and the next capture nothing, so they may suspend without depending on how
    // long the lambda object itself lives.
    links.pullSettings = []() -> QCoro::Task<void> { co_await SettingsSync::shared().pull(); };
    links.refreshTerms = []() -> QCoro::Task<void> { co_await TermStore::shared().refresh(); };
    // The run is chosen for the user who signed in; when automaticRun() answers none, no
    // walkthrough begins.
    links.beginDueWalkthrough = [](const SessionUser& user) {
        Onboarding& onboarding = Onboarding::shared();
        if (const auto run = onboarding.automaticRun(user))
            onboarding.begin(*run, false);
    };
    links.closeOverlay = [] { MainWindowModel::shared().setOverlay(std::nullopt); };
    links.dismissWalkthrough = [] { Onboarding::shared().dismissForNow(); };
    links.raiseGate = [] { SignInGate::shared().begin([] { MainWindowController::shared().show(); }); };
    links.offerLaunchAtLogin = [](bool signedIn) {
        AccountActions::offerLaunchAtLogin(LaunchAtLogin::shared(), signedIn);
    };
    links.copySecret = [](const QString& text) { Pasteboard::shared().setSecretText(text); };
    return std::make_shared<AccountActions>(store, ServerClient::shared(), SignInGate::shared(), std::move(links));
}

} // namespace

void LiveComposition::makeSessionStore()
{
    auto store = std::make_shared<SessionStore>(Defaults::shared(), ServerClient::shared(), SecretStore::shared(),
                                                accountLinks());
    Shared<SessionStore>::install(store);
    // The same object under a second type: whoever asks for the token source reaches the session
    // store's own state, not a copy of it.
    Shared<TokenSource>::install(store);
    // A plain pointer beside the installed shared one: sessionStore() may be used from here until
    // the shared instances end, and not before.
    m_sessionStore = store.get();
}

void LiveComposition::makeAccountAndCoaching()
{
    auto consent = makeConsent(*m_sessionStore);
    Shared<AIConsent>::install(consent);
    m_consent = consent.get();
    auto actions = makeAccountActions(*m_sessionStore);
    Shared<AccountActions>::install(actions);
    m_accountActions = actions.get();
    auto coaching = std::make_shared<TipPresentation>();
    Shared<TipPresentation>::install(coaching);
    m_coaching = coaching.get();
}

} // namespace vq
