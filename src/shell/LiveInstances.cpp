/*
 * Builds the application's long-lived objects, puts them in their Shared slots and joins them to
 * one another. installServices makes the network side, installStores the settings, history and
 * dictionary over it, and installDesktop the permissions, pages, walkthrough and main window over
 * both, so they run in that order. Many objects get a Links struct of callbacks: a callback that
 * looks its neighbour up when called may name one installed later, while a reference taken during
 * an install needs its target made already. Signals then carry changes between the objects.
 * Several callbacks hold the LiveComposition by reference, so it has to outlive them.
 */
#include "shell/LiveInstances.h"

#include "account/AIConsent.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/AppReset.h"
#include "app/Application.h"
#include "app/DockPresence.h"
#include "app/MenuBarHint.h"
#include "app/MenuBarHintView.h"
#include "app/launch/AppLanguage.h"
#include "app/launch/LaunchAtLogin.h"
#include "app/launch/Relaunch.h"
#include "audio/AudioDucking.h"
#include "audio/MicrophonePermission.h"
#include "audio/VoiceDetector.h"
#include "coach/CoachData.h"
#include "coach/CoachSettings.h"
#include "coach/LearningApi.h"
#include "coach/LearningSidebar.h"
#include "coach/cards/SuggestionsCard.h"
#include "coach/pages/CoachPages.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "diagnostics/CrashRecorder.h"
#include "diagnostics/Diagnostics.h"
#include "diagnostics/FeedbackModel.h"
#include "diagnostics/MainThreadWatchdog.h"
#include "dictation/AccessibilityPermission.h"
#include "dictionary/CorrectionWatcher.h"
#include "dictionary/DictionaryPages.h"
#include "dictionary/TermStore.h"
#include "history/HistoryApi.h"
#include "history/HistoryStore.h"
#include "home/GetStarted.h"
#include "home/HomeModel.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSectionModel.h"
#include "hotkeys/ShortcutSettings.h"
#include "kit/FirstFrame.h"
#include "navigation/WindowSettings.h"
#include "onboarding/FirstDoorModel.h"
#include "onboarding/HelpPillModel.h"
#include "onboarding/KeyShortcutEditor.h"
#include "onboarding/LanguagePillModel.h"
#include "onboarding/LevelEstimate.h"
#include "onboarding/MicCheck.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAfter.h"
#include "onboarding/OnboardingAnswers.h"
#include "onboarding/OnboardingBar.h"
#include "onboarding/OnboardingLanguages.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"
#include "onboarding/PermissionsStep.h"
#include "onboarding/SettingsPanels.h"
#include "platform/AccessibilityTrust.h"
#include "platform/AppActivation.h"
#include "platform/AppCatalog.h"
#include "platform/Browser.h"
#include "platform/DesktopApps.h"
#include "platform/ImageSaver.h"
#include "platform/KeyLayout.h"
#include "platform/MicrophoneDevices.h"
#include "platform/OutputVolume.h"
#include "platform/Pasteboard.h"
#include "service/Env.h"
#include "service/MetricsApi.h"
#include "service/NetSessions.h"
#include "service/NetTrace.h"
#include "service/ServerClient.h"
#include "service/ServerFlags.h"
#include "service/TokenSource.h"
#include "settings/Settings.h"
#include "settings/SettingsSync.h"
#include "shell/LaunchStages.h"
#include "shell/LiveAppServices.h"
#include "shell/LiveComposition.h"
#include "shell/LiveHome.h"
#include "shell/LiveSession.h"
#include "shell/LiveSettings.h"
#include "shell/LiveStyle.h"
#include "style/AppNames.h"
#include "style/DictationLanguage.h"
#include "style/StyleModel.h"
#include "style/StyleSettings.h"
#include "transforms/TransformPages.h"
#include "update/BackgroundUpdate.h"
#include "update/ForceUpdate.h"
#include "window/MainView.h"
#include "window/MainWindowController.h"
#include "window/MainWindowModel.h"
#include "window/RootRefresh.h"
#include "window/SidebarModel.h"
#include "window/TitleBarModel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <utility>

namespace vq {

namespace {

// How long the launch's stage of the main window's first frame waits for a frame that never comes.
constexpr qint64 kFirstFrameStageMs = 3000;

// The launch's stage "main window drawn" at the first frame of the window's first showing in this
// process (the walkthrough's, say, chosen after the rest of the launch).
void markMainWindowDrawnAtFrame()
{
    // Kept across calls, because the window's didShow runs this at each showing and the stage
    // belongs to the first one alone.
    static bool waiting = false;
    QWindow* window = MainWindowController::shared().window();
    // The window is tested before the flag is set: with no window yet the flag stays false and a
    // later showing can still register. With a window, the first call swaps false for true and
    // registers; the second gets true back and does nothing.
    if (window && !std::exchange(waiting, true))
        FirstFrame::after(*window, kFirstFrameStageMs, &LaunchStages::markMainWindowDrawn);
}

// The history store with the application's clock, flags, settings and service client.
void installHistoryStore()
{
    // These callbacks read the flags and settings when the store calls them, so a value changed
    // after the install is seen without making the store again.
    HistoryStore::Links links;
    links.archiveRecordings = [] { return ServerFlags(Defaults::shared()).archiveRecordings(); };
    links.preferredLanguages = [] { return Settings::shared().style().preferredLanguages(); };
    links.appVersion = [] { return Env::appVersion(); };
    // The cancel token is moved on into the request, so cancelling from the store's side reaches
    // the call itself.
    links.fetchStats = [](CancelToken token) {
        return HistoryApi::fetchStats(ServerClient::shared(), std::move(token));
    };
    Shared<HistoryStore>::install(
        std::make_shared<HistoryStore>(HistoryStore::defaultRoot(), std::move(links), Clock::shared()));
}

// The diagnostics reporter with this application's service client, permissions and microphones.
void installDiagnosticsReporter()
{
    Diagnostics::Links links;
    // The client is looked up once, here, and held by reference: it must be installed before the
    // reporter and outlive it.
    links.post = [&client = ServerClient::shared()](QByteArray body) {
        return MetricsApi::reportDiagnostic(client, std::move(body));
    };
    links.accessibilityGranted = [] { return AccessibilityPermission::shared().isGranted(); };
    links.microphoneStatus = [] {
        // Turns the status into the words the reports carry, which differ from the enumerators for
        // two of them: granted is sent as "authorized" and blocked as "denied". Renaming an
        // enumerator must not change these strings. There is no default case, so a compiler that
        // checks switches can point out a new status.
        switch (MicrophonePermission::shared().status()) {
        case MicrophonePermission::Status::notDetermined: return QStringLiteral("notDetermined");
        case MicrophonePermission::Status::granted: return QStringLiteral("authorized");
        case MicrophonePermission::Status::blocked: return QStringLiteral("denied");
        }
        // Reached only by a value outside the three cases; the report then gets a null string.
        return QString();
    };
    // The callback below holds its own share of the device list, so the list lives as long as the
    // reporter can ask for a description of the audio.
    std::shared_ptr<MicrophoneDevices> microphones = Shared<MicrophoneDevices>::pointer(makeMicrophoneDevices);
    links.audioEnvironment = [microphones] { return Diagnostics::describeAudio(*microphones); };
    // The two folders are worked out once, at the install; the path of the application's own crash
    // record is asked for at each use.
    links.breadcrumbFolder = MainThreadWatchdog::breadcrumbDirectory();
    links.crashFolder = Diagnostics::crashDirectory();
    links.ownCrashRecord = [] { return CrashRecorder::ownRecordPath(); };
    links.defaults = &Defaults::shared();
    Shared<Diagnostics>::install(std::make_shared<Diagnostics>(std::move(links)));
}

// The dictionary tab's pages over the term store; the session store links their sign-in state.
void installDictionaryPages()
{
    DictionaryPageModel::Links links;
    links.signedIn = [] {
        // The session store is looked up at each call, with find() and a null check, so the pages
        // can be made before any session exists; until then the person counts as signed out.
        const auto store = Shared<SessionStore>::find();
        return store && store->isSignedIn();
    };
    links.openLearningSettings = [] { MainWindowModel::shared().openSettings(SettingsSection::experimental); };
    Shared<DictionaryPages>::install(std::make_shared<DictionaryPages>(
        TermStore::shared(), Settings::shared().learning(), Defaults::shared(), std::move(links), Clock::shared()));
}

// The signed-in account's user id as the session has it now; nothing when signed out.
std::function<std::optional<QString>()> signedInUser(SessionStore& session)
{
    // Holds the session by reference, so the returned function must not outlive the store. Because
    // it reads the state at each call, one copy can be handed to several objects and follow
    // sign-ins and sign-outs.
    return [&session]() -> std::optional<QString> {
        const auto& user = session.state().user();
        // The id is wrapped by hand because the two arms of the conditional, a QString and
        // nullopt, have no common type of their own. The id is copied out, so the caller keeps
        // nothing of the session's state.
        return user ? std::optional<QString>(user->id) : std::nullopt;
    };
}

// The learning summary, loaded for the signed-in account and again after each take.
void installLearningSidebar(LiveComposition& composition)
{
    SessionStore& session = composition.sessionStore();
    HistoryStore& history = HistoryStore::shared();
    LearningSidebar::Links links;
    links.userId = signedInUser(session);
    // Takes the first entry as the newest, which rests on the history keeping its newest take in
    // front. An empty history gives nothing, since first() may not be called on an empty list.
    links.newestEntry = [&history]() -> std::optional<QUuid> {
        return history.entries().isEmpty() ? std::nullopt : std::optional<QUuid>(history.entries().first().id);
    };
    links.fetch = [&client = ServerClient::shared()](CancelToken token) {
        return LearningApi::fetchSidebar(client, std::move(token));
    };
    auto sidebar = std::make_shared<LearningSidebar>(std::move(links));
    // The sidebar is the receiver of both connections, so Qt drops them when it is destroyed. The
    // signals only say that something may have changed; the sidebar learns what by calling the
    // userId and newestEntry links.
    QObject::connect(&session, &SessionStore::stateChanged, sidebar.get(), &LearningSidebar::accountMayHaveChanged);
    QObject::connect(&history, &HistoryStore::entriesChanged, sidebar.get(), &LearningSidebar::historyMayHaveChanged);
    Shared<LearningSidebar>::install(sidebar);
}

// The coach's report and the coach tab's pages over it, reset when the account changes.
void installCoach(LiveComposition& composition)
{
    SessionStore& session = composition.sessionStore();
    // One function serves both the report and the pages, so the two agree on who is signed in.
    const auto userId = signedInUser(session);
    // The reads of the report come ready-made from the learning service; only the account is added
    // here.
    CoachData::Links links = LearningApi::coachReads(ServerClient::shared());
    links.userId = userId;
    auto coach = std::make_shared<CoachData>(std::move(links));
    QObject::connect(&session, &SessionStore::stateChanged, coach.get(), &CoachData::accountMayHaveChanged);
    Shared<CoachData>::install(coach);
    CoachPages::Links pages;
    pages.signedIn = [userId] { return userId().has_value(); };
    pages.showHabit = [](const QString& id) { MainWindowModel::shared().showHabit(id); };
    // The name lookup is made once, when this callback is, and shared by its copies. Making it
    // inside the body would build a new one for each name asked for.
    pages.appName = [names = std::make_shared<AppNames>(AppCatalog::shared())](const QString& id) {
        return names->lookup(id).name;
    };
    // Finds a habit's label in the learning summary as it stands at the call. The habits being
    // worked on are searched before the fixed ones, so an id in both lists gets its label from the
    // first; an id found only among the fixed ones passes the first loop unmatched and is answered
    // by the second.
    pages.sidebarLabel = [](const QString& id) -> std::optional<QString> {
        const LearningSidebarPayload& payload = LearningSidebar::shared().payload();
        for (const auto& habit : payload.workingOn) {
            if (habit.id == id)
                return habit.label;
        }
        for (const auto& habit : payload.fixed) {
            if (habit.id == id)
                return habit.label;
        }
        // An id in neither list, as with a summary that holds no habits yet, has no label here;
        // the caller has to cope with that.
        return std::nullopt;
    };
    pages.copyImage = [](const QImage& image) { Pasteboard::shared().setImage(image); };
    pages.shareImage = [](const QImage& image) {
        // The extension is joined on outside the translated text, so a translation cannot drop or
        // alter it.
        ImageSaver::shared().offer(image, localized("report.share.fileName") + QStringLiteral(".png"));
    };
    pages.history = &HistoryStore::shared();
    pages.showSuggestionsCard = [](const QUuid& id) { MainWindowModel::shared().showSuggestionsCard(id); };
    // Taken as a pointer at once, not through a callback, so installNavigation() must have run
    // before this function.
    pages.navigator = &MainWindowModel::shared();
    // The pages get the report by reference; the pointer installed in Shared<CoachData> above is
    // what keeps it alive once this function returns.
    Shared<CoachPages>::install(std::make_shared<CoachPages>(*coach, std::move(pages), Clock::shared()));
}

// The sidebar's model over the learning summary and the session, navigating through the window.
void installSidebar(MainWindowModel& model, LiveComposition& composition)
{
    SidebarModel::Links links;
    // Looked up when a tab is chosen: the window's controller is installed after this model.
    links.showTab = [](MainTab tab) { MainWindowController::shared().show(tab); };
    // The help menu's walkthrough: the whole run, asked for by the person (so it can be closed).
    links.beginWalkthrough = [] { Onboarding::shared().begin(OnboardingRun::full, true); };
    links.openPage = [](const QUrl& url) { Browser::shared().open(url); };
    links.privacyUrl = Env::privacyURL();
    links.termsUrl = Env::termsURL();
    links.version = Env::appVersion();
    auto sidebar = std::make_shared<SidebarModel>(model, std::move(links));
    LearningSidebar& learning = LearningSidebar::shared();
    SessionStore& session = composition.sessionStore();
    // The signals connected below only report later changes, so the present summary and user are
    // set by hand first. Without this the sidebar would start empty and stay so until something
    // changed.
    sidebar->setPayload(learning.payload());
    sidebar->setUser(session.state().user());
    // The lambda holds a plain pointer, not a shared one: a shared pointer stored in the
    // connection would keep the sidebar alive, and the connection ends only when the sidebar is
    // destroyed. As the sidebar is also the context object, the pointer is not used after its end.
    QObject::connect(&learning, &LearningSidebar::payloadChanged, sidebar.get(),
                     [&learning, s = sidebar.get()] { s->setPayload(learning.payload()); });
    QObject::connect(&session, &SessionStore::stateChanged, sidebar.get(),
                     [&session, s = sidebar.get()] { s->setUser(session.state().user()); });
    Shared<SidebarModel>::install(sidebar);
}

// The suggestions card of the take the window's model presents, redrawn as the history changes;
// closing it clears the presented take.
void installSuggestionsCard(MainWindowModel& model)
{
    HistoryStore& history = HistoryStore::shared();
    auto card = std::make_shared<SuggestionsCard>();
    card->setSpokenLanguage([] { return SpokenLanguages::other(Settings::shared().style().preferredLanguages()); });
    // Works the card's entry out afresh from the model's id and the history, whichever of the two
    // changed. The card is given a copy, so it holds nothing inside the history's list, which may
    // change under it.
    const auto present = [&model, &history, c = card.get()] {
        std::optional<HistoryEntry> entry;
        // Two cases leave the entry empty and so clear the card: no take is presented, or the
        // presented id is not in the history, as when that take was deleted while its card was
        // open.
        if (const auto id = model.presentedSuggestionsEntry())
            for (const HistoryEntry& e : history.entries())
                if (e.id == *id) {
                    entry = e;
                    break;
                }
        c->setEntry(entry);
    };
    QObject::connect(&model, &MainWindowModel::presentedSuggestionsEntryChanged, card.get(), present);
    QObject::connect(&history, &HistoryStore::entriesChanged, card.get(), present);
    // Closing goes round through the model instead of clearing the card directly: the model's
    // change signal runs present, which finds no id and empties the card. Model and card thus
    // cannot disagree.
    QObject::connect(card.get(), &SuggestionsCard::closeRequested, card.get(),
                     [&model] { model.setPresentedSuggestionsEntry(std::nullopt); });
    // Draws the card once for a take that is already presented, since no signal will come for it.
    present();
    Shared<SuggestionsCard>::install(card);
}

// The main window: its navigation model, title bar and controller, linked to their neighbours.
// The window's places (its tab, overlay, settings section, the coach's tab and habit...): the
// navigator the features are handed, made before them. It reaches the window and the walkthrough
// only when asked to bring the window up.
void installNavigation()
{
    MainWindowModel::Links links;
    // This model is installed before the window's controller, the walkthrough and the sign-in
    // gate, so these links look them up when called. Taking references here would need objects
    // that do not exist yet.
    links.bringUp = [] { MainWindowController::shared().show(); };
    links.walkthroughActive = [] { return Onboarding::shared().isActive(); };
    links.signInGateActive = [] { return SignInGate::shared().isActive(); };
    links.prepareFeedback = [](const QString& surface) { FeedbackModel::shared().prepare(surface); };
    // The get-started steps belong to the home tab, which is installed later; with none in place
    // the tip is opened and nothing is marked.
    links.markOpenedTip = [] {
        if (const auto steps = Shared<GetStarted>::find())
            steps->mark(GetStarted::Step::openTip);
    };
    Shared<MainWindowModel>::install(std::make_shared<MainWindowModel>(Settings::shared().window(), std::move(links)));
}

// Runs last in installDesktop(): the models made here take references to the settings, the
// window's model, the learning summary and the history, and the window itself shows what the other
// installs have made.
void installMainWindow(LiveComposition& composition)
{
    Settings& settings = Settings::shared();
    // Found, not made: installNavigation() put it there earlier. It is dereferenced below without
    // a check, so that order has to hold.
    const auto model = Shared<MainWindowModel>::find();
    auto titleBar = std::make_shared<TitleBarModel>(settings.hotkeys(), settings.style(), *model, KeyLayout::shared());
    Shared<TitleBarModel>::install(titleBar);
    Shared<ShortcutSectionModel>::install(
        std::make_shared<ShortcutSectionModel>(settings.hotkeys(), KeyLayout::shared(), ShortcutCapture::shared()));
    LiveStyle::installStyle(settings.style(), *model);
    // The transforms tab; its sheets try their sample on the service as the transform flow would.
    Shared<TransformPages>::install(std::make_shared<TransformPages>(
        settings.hotkeys(), KeyLayout::shared(), ShortcutCapture::shared(), LiveSession::transformCalls()));
    // Needs installLearningSidebar() to have run, because the sidebar copies its summary at once.
    installSidebar(*model, composition);
    installSuggestionsCard(*model);

    MainWindowController::Links window;
    window.settings = &settings.window();
    // A plain pointer without ownership; the Shared slot keeps the model alive, not the local
    // variable here.
    window.model = model.get();
    // What the window shows lives in the models above: a closed window keeps no view or engine.
    window.endWhenClosed = true;
    // Runs when the controller needs a window, which may be more than once, since a closed window
    // is ended. The models are therefore gathered at each call and not captured. Nothing here owns
    // them: the pointer that find() returns is gone at the end of its line, and the plain pointer
    // stays good because the Shared slot holds on to the object. A type that is not installed
    // gives null.
    window.makeWindow = [&composition] {
        MainViewModels models;
        models.model = &MainWindowModel::shared();
        models.titleBar = &TitleBarModel::shared();
        models.controller = &MainWindowController::shared();
        models.signInGate = &SignInGate::shared();
        models.onboarding = &Onboarding::shared();
        models.home = Shared<HomeModel>::find().get();
        models.style = Shared<StyleModel>::find().get();
        models.session = &composition.sessionStore();
        models.accountActions = &composition.accountActions();
        models.consent = &composition.consent();
        models.shortcuts = Shared<ShortcutSectionModel>::find().get();
        models.dictionary = Shared<DictionaryPages>::find().get();
        models.settingsPages = &LiveSettings::pages(composition);
        models.feedback = Shared<FeedbackModel>::find().get();
        models.sidebar = Shared<SidebarModel>::find().get();
        models.transforms = Shared<TransformPages>::find().get();
        models.coach = Shared<CoachPages>::find().get();
        models.suggestions = Shared<SuggestionsCard>::find().get();
        models.onboardingAnswers = Shared<OnboardingAnswers>::find().get();
        models.permissions = Shared<PermissionsStep>::find().get();
        models.keyShortcuts = Shared<KeyShortcutEditor>::find().get();
        models.onboardingBar = Shared<OnboardingBar>::find().get();
        models.levelEstimate = Shared<LevelEstimate>::find().get();
        models.helpMenu = Shared<HelpPillModel>::find().get();
        models.languageMenu = Shared<LanguagePillModel>::find().get();
        models.firstDoor = Shared<FirstDoorModel>::find().get();
        models.after = Shared<OnboardingAfter>::find().get();
        // This mark and the one after makeMainView() enclose the making of the view, so the time
        // between them is its cost.
        LaunchStages::mark("making the main window");
        // Held in a variable so that the second mark can be set after the view is made and before
        // it is returned.
        std::unique_ptr<QWindow> view = makeMainView(models);
        LaunchStages::mark("main window made");
        return view;
    };
    // The root view's task: the session, then the learning sidebar, each time the window shows.
    window.didShow = [refresh = std::make_shared<RootRefresh>(
                          RootRefresh::Links{[&composition] { return composition.sessionStore().refresh(); },
                                             [] { LearningSidebar::shared().refresh(0); }})] {
        // Called at every showing; the function itself keeps to the first. The refresh beside it
        // is one object made with this callback, so what it remembers carries over from one
        // showing to the next.
        markMainWindowDrawnAtFrame();
        refresh->run();
    };
    // The walkthrough's languages, named each in its own language, are listed only in the window.
    window.didEnd = [] {
        // Releases the language rows once the window has ended and nothing on screen uses them.
        if (const auto answers = Shared<OnboardingAnswers>::find())
            answers->languageRows()->release();
    };
    window.willClose = [] {
        // Closing the window is the moment to offer the hint of where the application can still be
        // found.
        MenuBarHint::shared().showIfNeeded();
        // A walkthrough the person asked for is put away with the window; one that started by
        // itself comes back with it.
        Onboarding& onboarding = Onboarding::shared();
        // Both tests matter. A walkthrough that is active but started by itself stays active
        // through the close and is there at the next showing; one that was asked for is dismissed,
        // so reopening the window does not bring it back.
        if (onboarding.isActive() && onboarding.isUserRequested())
            onboarding.dismissForNow();
    };
    Shared<MainWindowController>::install(
        std::make_shared<MainWindowController>(AppActivation::shared(), std::move(window)));
}

// The walkthrough's permissions step over the desktop's two permissions.
void installPermissionsStep(Onboarding& onboarding)
{
    PermissionsStep::Links links;
    links.microphone = [] {
        // Translates the permission's status into the step's own. The granted case leaves the
        // switch for the return after it, which gives the function a value on every path without a
        // default case.
        switch (MicrophonePermission::shared().status()) {
        case MicrophonePermission::Status::notDetermined: return PermissionsStep::Microphone::notDetermined;
        case MicrophonePermission::Status::blocked: return PermissionsStep::Microphone::blocked;
        case MicrophonePermission::Status::granted: break;
        }
        return PermissionsStep::Microphone::granted;
    };
    links.accessibilityGranted = [] { return AccessibilityPermission::shared().isGranted(); };
    links.requestMicrophone = [] { MicrophonePermission::shared().request(); };
    // A coroutine that captures nothing and takes its token by value: parameters live in the
    // coroutine's own frame, while captures live in the lambda object, which can be gone by the
    // time the coroutine resumes.
    links.promptAccessibility = [](CancelToken token) -> QCoro::Task<void> {
        // The permission follows the trust: a refusal shows there.
        (void)co_await AccessibilityPermission::shared().trust().prompt(token);
    };
    links.bringForward = [] { MainWindowController::shared().show(); };
    // The desktop's sound and accessibility settings, where it has them installed.
    links.openMicrophoneSettings = SettingsPanels::opener(DesktopApps::shared(), SettingsPanels::Panel::sound);
    links.openAccessibilitySettings = SettingsPanels::opener(DesktopApps::shared(),
                                                             SettingsPanels::Panel::accessibility);
    // The live microphone check records beside the session, on a recorder of its own.
    MicCheck::Links checkLinks;
    checkLinks.microphoneGranted = [] {
        return MicrophonePermission::shared().status() == MicrophonePermission::Status::granted;
    };
    // Gives a new recorder at each call, so the check does not share one with a dictation.
    checkLinks.makeRecorder = [] { return LiveAppServices::makeAudioRecorder(); };
    auto check = std::make_shared<MicCheck>(std::move(checkLinks), onboarding);
    Shared<MicCheck>::install(check);
    // The step holds the check by plain pointer, so the check is made and installed first and its
    // Shared slot keeps it alive.
    links.micCheck = check.get();
    auto step = std::make_shared<PermissionsStep>(std::move(links), onboarding);
    // Connected here because the person grants permissions outside the window; the step would
    // otherwise show an old state until asked again.
    QObject::connect(&AccessibilityPermission::shared(), &AccessibilityPermission::isGrantedChanged, step.get(),
                     &PermissionsStep::accessibilityChanged);
    QObject::connect(&MicrophonePermission::shared(), &MicrophonePermission::statusChanged, step.get(),
                     [s = step.get()](MicrophonePermission::Status status) {
                         // The three states become two: not determined and blocked both arrive as
                         // false.
                         s->microphoneChanged(status == MicrophonePermission::Status::granted);
                     });
    Shared<PermissionsStep>::install(step);
}

// What follows a finished walkthrough: the home page with the first door, whose applications
// are this desktop's, and the coach asked about once more.
void installAfterWalkthrough()
{
    OnboardingAfter::Links links;
    links.showHome = [] { MainWindowController::shared().show(MainTab::home); };
    links.showFirstDoor = [](FirstDoor door) {
        MainWindowModel::shared().setOverlay(WindowOverlay::ofFirstDoor(door));
    };
    // Written to the settings, whose change signal then reaches the walkthrough through the
    // connection made in installOnboarding().
    links.turnCoachingOn = [] { Settings::shared().coach().setCoaching(true); };
    links.openPage = [](const QUrl& url) { Browser::shared().open(url); };
    Shared<OnboardingAfter>::install(std::make_shared<OnboardingAfter>(std::move(links), Env::privacyURL()));

    FirstDoorModel::Links doorLinks;
    doorLinks.close = [] { MainWindowModel::shared().setOverlay(std::nullopt); };
    // The key's name is worked out at each call, so a changed shortcut or keyboard layout shows
    // without making the model again.
    doorLinks.dictateKey = [] {
        return Settings::shared().hotkeys().primaryDictation().displayString(KeyLayout::shared());
    };
    // The AI chat's page, opened in the browser where no chat application is installed.
    static const QUrl chatAddress(QStringLiteral("https://chatgpt.com/"));
    Shared<FirstDoorModel>::install(
        std::make_shared<FirstDoorModel>(DesktopApps::shared(), chatAddress, std::move(doorLinks)));
}

// The walkthrough's help menu (the feedback mail through the desktop's mail application, the
// service's pages in the browser) and its interface-language menu.
void installWalkthroughMenus()
{
    HelpPillModel::Links links;
    links.openMail = [](const QUrl& mail) { QDesktopServices::openUrl(mail); };
    links.openPage = [](const QUrl& page) { Browser::shared().open(page); };
    Shared<HelpPillModel>::install(std::make_shared<HelpPillModel>(
        QStringLiteral("support@voxquill.app"), Env::privacyURL(), Env::termsURL(), std::move(links)));
    // Needs installAppLanguage() to have run, since the language object is handed over at once.
    Shared<LanguagePillModel>::install(std::make_shared<LanguagePillModel>(AppLanguage::shared()));
}

// The walkthrough, reading the account, the settings and the microphone as they stand.
void installOnboarding(LiveComposition& composition)
{
    // The order below follows who takes whom by reference: the walkthrough first, then its answers
    // and permissions step over it, then the bar over the answers and the walkthrough, and last
    // the level estimate over the walkthrough's practice.
    installAfterWalkthrough();
    Onboarding::Links links;
    links.signedIn = [&composition] { return composition.sessionStore().isSignedIn(); };
    links.aiConsented = [&composition] { return composition.sessionStore().aiConsented(); };
    links.coaching = [] { return Settings::shared().coach().coaching(); };
    links.languages = [] { return Settings::shared().onboarding().onboardingProfile().languages; };
    // Weighs the languages of the saved profile against the system's interface languages, both
    // read at the call.
    links.speaksOtherLanguage = [] {
        return OnboardingLanguages::speaksOtherLanguage(Settings::shared().onboarding().onboardingProfile().languages,
                                                        QLocale::system().uiLanguages());
    };
    links.microphoneBlocked = [] {
        return MicrophonePermission::shared().status() == MicrophonePermission::Status::blocked;
    };
    // Wider than microphoneBlocked above. With accessibility granted and the microphone not yet
    // asked for, blocked is false but missing is true: the person can still be asked, yet the step
    // is not done.
    links.permissionsMissing = [] {
        return !AccessibilityPermission::shared().isGranted() ||
            MicrophonePermission::shared().status() != MicrophonePermission::Status::granted;
    };
    links.agreeConsent = [&composition] { return composition.consent().agree(); };
    links.markComplete = [&composition] { return composition.sessionStore().markOnboardingComplete(); };
    links.bringForward = [] { MainWindowController::shared().show(); };
    // The gate gets a callback that brings the window up; the gate itself is installed after this
    // function and looked up only when opened.
    links.openSignInGate = [] { SignInGate::shared().begin([] { MainWindowController::shared().show(); }); };
    // Coaching is read at the end of the walkthrough, so the answer given during it counts and not
    // the value at the start.
    links.handedBack = [] {
        OnboardingAfter::shared().walkthroughFinished(Settings::shared().coach().coaching(), FirstDoor::email);
    };
    links.translateEnabled = [] { return Settings::shared().style().translateEnabled(); };
    links.otherPreferredLanguage = [] {
        return SpokenLanguages::other(Settings::shared().style().preferredLanguages()).has_value();
    };
    links.systemLanguages = [] { return QLocale::system().uiLanguages(); };
    // Two language lists are in play: the profile's answers, read by the languages link, and these
    // preferred ones from the style settings. Only the preferred ones can be written through these
    // links.
    links.preferredLanguages = [] { return Settings::shared().style().preferredLanguages(); };
    links.setPreferredLanguages = [](const QStringList& codes) {
        Settings::shared().style().setPreferredLanguages(codes);
    };
    // Turns the walkthrough's item names into steps. They are matched exactly, capitals included,
    // and a name outside the three marks nothing.
    links.markGetStarted = [](const QString& item) {
        const auto steps = Shared<GetStarted>::find();
        if (!steps)
            return;
        if (item == QLatin1String("dictate"))
            steps->mark(GetStarted::Step::dictate);
        else if (item == QLatin1String("handsFree"))
            steps->mark(GetStarted::Step::handsFree);
        else if (item == QLatin1String("openTip"))
            steps->mark(GetStarted::Step::openTip);
    };
    auto onboarding = std::make_shared<Onboarding>(std::move(links), Defaults::shared());
    Settings& settings = Settings::shared();
    // These three signals tell the walkthrough that something its links read has changed. No value
    // is passed on; the walkthrough asks the links again. A new link over changing state needs a
    // connection here if the walkthrough is to follow it. The permissions' changes go to their own
    // step instead.
    QObject::connect(&settings.coach(), &CoachSettings::coachingChanged, onboarding.get(), &Onboarding::worldChanged);
    QObject::connect(&settings.onboarding(), &OnboardingSettings::onboardingProfileChanged, onboarding.get(),
                     &Onboarding::worldChanged);
    QObject::connect(&composition.sessionStore(), &SessionStore::stateChanged, onboarding.get(),
                     &Onboarding::worldChanged);
    // Installed before its parts are made, so anything that asks for the shared walkthrough
    // meanwhile gets this one.
    Shared<Onboarding>::install(onboarding);

    OnboardingAnswers::Links answerLinks;
    answerLinks.dictateKey = [] {
        return Settings::shared().hotkeys().primaryDictation().displayString(KeyLayout::shared());
    };
    answerLinks.handsFreeKey = [] {
        // Several hands-free shortcuts can be set, or none: with two the first is named, and with
        // an empty list the name is an empty string.
        const QList<Shortcut>& handsFree = Settings::shared().hotkeys().handsFree();
        return handsFree.isEmpty() ? QString() : handsFree.first().displayString(KeyLayout::shared());
    };
    answerLinks.systemLanguages = [] { return QLocale::system().uiLanguages(); };
    answerLinks.displayName = [&composition]() -> std::optional<QString> {
        const auto& user = composition.sessionStore().state().user();
        // Nothing comes back in two cases: no one is signed in, or the account has no display
        // name.
        return user ? user->displayName : std::nullopt;
    };
    auto answers = std::make_shared<OnboardingAnswers>(settings.hotkeys(), settings.style(), settings.coach(),
                                                       settings.onboarding(), *onboarding, std::move(answerLinks));
    // The name read above can change with the account, so the answers are told of every change of
    // the session's state.
    QObject::connect(&composition.sessionStore(), &SessionStore::stateChanged, answers.get(),
                     &OnboardingAnswers::accountChanged);
    Shared<OnboardingAnswers>::install(answers);
    installPermissionsStep(*onboarding);
    Shared<KeyShortcutEditor>::install(
        std::make_shared<KeyShortcutEditor>(settings.hotkeys(), KeyLayout::shared(), ShortcutCapture::shared()));
    installWalkthroughMenus();
    Shared<OnboardingBar>::install(std::make_shared<OnboardingBar>(settings.hotkeys(), settings.style(),
                                                                   KeyLayout::shared(), *answers, *onboarding));
    LevelEstimate::Links levelLinks;
    levelLinks.scores = [](CancelToken token) {
        return LearningApi::fetchScores(ServerClient::shared(), std::move(token));
    };
    levelLinks.progressScores = [] { return Settings::shared().coach().progressScores(); };
    // The star applies to the result of practice(), not to the walkthrough, so practice() must
    // already return an object at this point.
    Shared<LevelEstimate>::install(std::make_shared<LevelEstimate>(std::move(levelLinks), *onboarding->practice()));
}

// For types that need no arguments; one that takes settings or links is made in an install
// function of its own.
template <class T>
void installPlain()
{
    Shared<T>::install(std::make_shared<T>());
}

} // namespace

// The first step of the launch's installs. The client is made last and without arguments, so
// whatever it needs of the trace, the sessions and the token source is already in their slots.
void LiveInstances::installServices()
{
    installPlain<NetTrace>();
    installPlain<NetSessions>();
    // The slot is filled with a source that has no session, so requests can be set up before the
    // session store exists.
    Shared<TokenSource>::install(TokenSource::noSession());
    installPlain<ServerClient>();
}

// The settings come first, because the sync, the history and the dictionary's pages all read them.
// The term store comes before the pages, which take it by reference.
void LiveInstances::installStores(LiveComposition& composition)
{
    Shared<Settings>::install(std::make_shared<Settings>(Defaults::shared()));
    SettingsSync::Links sync;
    // Reaches the session store through the composition when called, so this function does not
    // itself need the store to exist.
    sync.isSignedIn = [&composition] { return composition.sessionStore().isSignedIn(); };
    sync.isWindowPreview = [] { return Env::isWindowPreview(); };
    Shared<SettingsSync>::install(
        std::make_shared<SettingsSync>(Settings::shared(), ServerClient::shared(), std::move(sync)));
    installHistoryStore();
    installPlain<TermStore>();
    installPlain<CorrectionWatcher>();
    installDictionaryPages();
}

namespace {

// The binary's path is given as a function, so it is asked for when the entry is read or written
// and not fixed at the install.
void installLaunchAtLogin()
{
    // The entry starts this binary; it is read again whenever the application comes to the front.
    auto launch = std::make_shared<LaunchAtLogin>(Defaults::shared(),
                                                  [] { return QCoreApplication::applicationFilePath(); });
    // Connected before the pointer is moved into its slot: after the move the local one is null
    // and could not be the receiver.
    QObject::connect(&AppActivation::shared(), &AppActivation::becameActive, launch.get(), &LaunchAtLogin::refresh);
    Shared<LaunchAtLogin>::install(std::move(launch));
}

// The reset asks in a dialog of its own, signs out with the keyring's prompts allowed and starts
// this binary again.
void installAppReset(LiveComposition& composition)
{
    // Supplies the separate steps of a reset; AppReset decides which to run and in what order. The
    // language's restart question uses the same object for a plain relaunch.
    AppReset::Links links;
    links.noteRelaunch = [] {
        Onboarding::shared().noteRelaunch();
        // This flag is stored in Defaults, which removePreferences empties, so on a reset it lasts
        // only if it is written after the preferences are removed.
        BackgroundUpdate::showWindowAfterRelaunch.write(Defaults::shared(), true);
    };
    links.closeWindow = [] {
        // There may be no window, since a closed one is ended; then there is nothing to close.
        if (QWindow* window = MainWindowController::shared().window())
            window->close();
    };
    links.signOut = [&composition] { composition.sessionStore().signOut(true); };
    // Removes the keys through Defaults and then its file, so the running process and the disk
    // both lose them.
    links.removePreferences = [] {
        Defaults& defaults = Defaults::shared();
        for (const QString& key : defaults.keys())
            defaults.remove(key);
        QFile::remove(defaults.filePath());
    };
    links.confirm = [] {
        QMessageBox box(QMessageBox::Warning, localized("reset.title %@", QStringLiteral("Voxquill")),
                        localized("reset.title %@", QStringLiteral("Voxquill")));
        // Keeps Qt from guessing at markup in the texts and showing them as rich text.
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(localized("reset.message"));
        QPushButton* confirm = box.addButton(localized("reset.confirm"), QMessageBox::DestructiveRole);
        box.addButton(localized("common.cancel"), QMessageBox::RejectRole);
        box.exec();
        // exec() returns when the dialog is closed. Escape or the close button counts as the
        // button with the reject role, so only a press on the confirm button starts the reset.
        return box.clickedButton() == confirm;
    };
    links.startNewInstance = [] {
        return Relaunch::start(QCoreApplication::applicationFilePath(), QCoreApplication::applicationPid());
    };
    links.terminate = [] { Application::shared().terminate(); };
    Shared<AppReset>::install(std::make_shared<AppReset>(std::move(links)));
}

// The language override's restart question, asked in a dialog of its own; a restart brings the
// window back.
void installAppLanguage()
{
    AppLanguage::Links links;
    links.confirmRestart = [] {
        QMessageBox box(QMessageBox::Question, localized("language.restart.title"),
                        localized("language.restart.title"));
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(localized("language.restart.message"));
        QPushButton* now = box.addButton(localized("language.restart.now"), QMessageBox::AcceptRole);
        box.addButton(localized("language.restart.later"), QMessageBox::RejectRole);
        box.exec();
        // "Later" has the reject role, so putting the dialog away without an answer means no
        // restart now.
        return box.clickedButton() == now;
    };
    // Goes through the reset's relaunch, looked up at the call.
    links.relaunch = [] { AppReset::shared().relaunch(true); };
    // The languages built in and the system's own list are read once here, so they stay as they
    // were at the launch.
    Shared<AppLanguage>::install(std::make_shared<AppLanguage>(Defaults::shared(), AppLanguage::compiledLanguages(),
                                                               QLocale::system().uiLanguages(), std::move(links)));
}

// A refused build's alert, in front of other applications; the service client's 426 reaches it.
void installForceUpdate()
{
    Shared<ForceUpdate>::install(std::make_shared<ForceUpdate>([](const QString& title, const QString& message) {
        // The message carries the version the service named: plain text only.
        QMessageBox box(QMessageBox::Warning, title, message);
        box.setTextFormat(Qt::PlainText);
        box.addButton(localized("common.ok"), QMessageBox::AcceptRole);
        // Called for its effect: asking for the id makes the native window. A dialog not yet shown
        // has none, and windowHandle() on the next line would be null.
        box.winId();
        // Has to come before exec(), which does not return until the alert is closed.
        AppActivation::shared().activate(box.windowHandle());
        box.exec();
    }));
    // The client is its own context object, so the connection lasts as long as the client does.
    // The alert is looked up at each signal.
    QObject::connect(&ServerClient::shared(), &ServerClient::updateRequired, &ServerClient::shared(),
                     [](const QString& minVersion) { ForceUpdate::shared().required(minVersion); });
}

} // namespace

void LiveInstances::endWindows()
{
    // With no controller installed there is no window to end and the call does nothing. The local
    // pointer keeps the controller alive while it ends its window.
    if (const auto controller = Shared<MainWindowController>::find())
        controller->endWindow();
}

// The order is part of the contract. The permissions, the shortcut capture and the language object
// come before the walkthrough, which takes them at once; the navigation comes before the coach,
// whose pages take the window's model. Unlike installStores(), this needs
// composition.sessionStore() to be ready, since the learning summary connects to it directly.
void LiveInstances::installDesktop(LiveComposition& composition)
{
    installPlain<Application>();
    installPlain<MicrophonePermission>();
    Shared<AccessibilityPermission>::install(std::make_shared<AccessibilityPermission>(makeAccessibilityTrust()));
    Shared<AudioDucking>::install(
        std::make_shared<AudioDucking>(OutputVolume::shared(), AudioDucking::defaultCrumbPath()));
    installPlain<VoiceDetectorSpare>();
    installForceUpdate();
    installPlain<ShortcutCapture>();
    installLaunchAtLogin();
    installAppReset(composition);
    installAppLanguage();
    installLearningSidebar(composition);
    installNavigation();
    installCoach(composition);
    installOnboarding(composition);
    // Can come after the walkthrough and the navigation, because both look the gate up only when
    // called.
    installPlain<SignInGate>();
    Shared<DockPresence>::install(std::make_shared<DockPresence>(AppActivation::shared()));
    // Takes the dock presence by reference, so that is installed just before. The view is given as
    // a function, so the hint can exist without one.
    Shared<MenuBarHint>::install(std::make_shared<MenuBarHint>(
        Settings::shared(), DockPresence::shared(), [](MenuBarHint& hint) { return makeMenuBarHintView(hint); }));
    // Reads the permissions and the client installed above; moving it ahead of them would leave it
    // without its client.
    installDiagnosticsReporter();
    // The home tab's parts go before the window that shows them, and end after it.
    LiveHome::installHome();
    installMainWindow(composition);
}

} // namespace vq
