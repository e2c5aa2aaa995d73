/*
 * Answers the launch's and the delegate's requests with the application's shared objects and the
 * running session. makeSession() leaves a weak reference to the event source, through which the
 * watchdog's links reach it. registerServicesProvider() takes the started session and builds the
 * pill's panel, the resting bar on top of it, then the tips, the coaching window and the pointer's
 * microphone. startBarResidency() later brings up the bar and the panel made there. The first call
 * of sessionStore() links the account to the dictionary, the sign-in screen, the home page and the
 * style, and later calls only return the store.
 */
#include "shell/LiveAppServices.h"

#include "account/AccountActions.h"
#include "account/AppleSignIn.h"
#include "account/Keychain.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/DockPresence.h"
#include "app/launch/LaunchAtLogin.h"
#include "audio/AudioDucking.h"
#include "audio/AudioRecorder.h"
#include "audio/MicrophonePermission.h"
#include "audio/MicrophoneSelection.h"
#include "audio/MicrophoneSettings.h"
#include "coach/CoachSettings.h"
#include "coach/LearningSidebar.h"
#include "coach/ProTipSession.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "diagnostics/CrashRecorder.h"
#include "diagnostics/Diagnostics.h"
#include "diagnostics/FeedbackModel.h"
#include "diagnostics/MainThreadWatchdog.h"
#include "diagnostics/ReportEnvelope.h"
#include "diagnostics/ReportLog.h"
#include "dictation/AccessibilityPermission.h"
#include "dictation/DictationSession.h"
#include "dictation/MicrophoneControl.h"
#include "dictation/TakeTipLinks.h"
#include "dictionary/CorrectionWatcher.h"
#include "dictionary/DictionaryPages.h"
#include "dictionary/LearningSettings.h"
#include "dictionary/TermStore.h"
#include "dictionary/TermsApi.h"
#include "history/HistoryApi.h"
#include "history/HistoryEntry.h"
#include "history/HistoryStore.h"
#include "hotkeys/HotkeyMonitor.h"
#include "hotkeys/PressLatency.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSettings.h"
#include "kit/FirstFrame.h"
#include "onboarding/MicCheck.h"
#include "onboarding/Onboarding.h"
#include "pill/PillPanel.h"
#include "pill/PillState.h"
#include "pill/PointerMic.h"
#include "pill/bar/BarResidency.h"
#include "pill/bar/BarSettings.h"
#include "pill/messages/DetailActions.h"
#include "pill/messages/MessageCatalog.h"
#include "pill/sheets/MicDrawerModel.h"
#include "pill/sheets/TranslateMode.h"
#include "platform/Accessibility.h"
#include "platform/AppActivation.h"
#include "platform/AppCatalog.h"
#include "platform/CursorSize.h"
#include "platform/EventSource.h"
#include "platform/FilePages.h"
#include "platform/HeapTrim.h"
#include "platform/IdleTime.h"
#include "platform/KeyLayout.h"
#include "platform/MicrophoneDevices.h"
#include "platform/MotionPreference.h"
#include "platform/OverlayWindow.h"
#include "platform/Workspace.h"
#include "service/Env.h"
#include "service/MetricsApi.h"
#include "service/NetTrace.h"
#include "service/ServerClient.h"
#include "service/ServerFlags.h"
#include "settings/Settings.h"
#include "settings/SettingsSync.h"
#include "shell/FeedbackWindowFacts.h"
#include "shell/LaunchStages.h"
#include "shell/LiveBarSheets.h"
#include "shell/LiveCoaching.h"
#include "shell/LiveComposition.h"
#include "shell/LiveHome.h"
#include "shell/LiveSession.h"
#include "shell/LiveStatusMenu.h"
#include "shell/LiveStyle.h"
#include "shell/WatchdogLinks.h"
#include "style/StyleSettings.h"
#include "transforms/ProofreadService.h"
#include "window/MainView.h"
#include "window/MainWindowController.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>
#include <QWindow>

namespace vq {

namespace {

// How long the work after a window's first frame (the bar, the status item) waits for a window
// shown at launch before it comes anyway.
constexpr qint64 kAfterWindowFrameMs = 3000;

} // namespace

// The facts are gathered anew at each call of `facts`, while the install identifier, the system
// version and the support address are fixed here. `selection` is a shared holder of a weak pointer
// which registerServicesProvider() fills later, so the model can be installed before a session
// runs. The store is held by reference and must outlive the model.
void LiveAppServices::installFeedbackModel()
{
    FeedbackModel::Links links;
    links.facts = [selection = m_microphones, &store = m_composition.sessionStore()] {
        FeedbackFacts facts;
        facts.accessibility = AccessibilityPermission::shared().isGranted();
        switch (MicrophonePermission::shared().status()) {
        case MicrophonePermission::Status::notDetermined:
            facts.microphonePermission = QStringLiteral("notDetermined");
            break;
        case MicrophonePermission::Status::granted: facts.microphonePermission = QStringLiteral("granted"); break;
        case MicrophonePermission::Status::blocked: facts.microphonePermission = QStringLiteral("blocked"); break;
        }
        facts.signedIn = store.isSignedIn();
        FeedbackWindowFacts::fill(facts, MainWindowModel::shared());
        const Settings& settings = Settings::shared();
        facts.languages = settings.style().preferredLanguages();
        facts.formatting = toWire(settings.style().formatting());
        facts.coaching = settings.coach().coaching();
        facts.progressScores = settings.coach().progressScores();
        facts.contextAccuracy = settings.learning().contextAccuracy();
        facts.dictationKey = Shortcut::displayString(settings.hotkeys().dictation(), KeyLayout::shared());
        // This answer stands until the microphones can be locked: before
        // registerServicesProvider() has filled the holder, and again once they are gone.
        facts.microphoneChosen = QStringLiteral("system_default");
        if (const auto microphones = selection->lock()) {
            const ResolvedMic& resolved = microphones->resolved();
            // The fallback is tested first, so it outranks a tick: with a favourite ticked but the
            // resolved reason a fallback, the report says "fallback".
            facts.microphoneChosen = resolved.reason.kind == MicReason::Kind::fallback ? QStringLiteral("fallback")
                : microphones->tickedUID()                                             ? QStringLiteral("favourite")
                                           : QStringLiteral("system_default");
            if (resolved.device)
                facts.microphoneInUse = resolved.device->name;
        }
        facts.lidClosed = MicrophoneDevices::shared().lidClosed();
        facts.advancedDiagnostics = ServerFlags(Defaults::shared()).advancedDiagnostics();
        facts.duckAudio = settings.microphones().duckOtherAudio();
        facts.pointerMic = settings.bar().pointerMic();
        facts.netTakes = NetTrace::shared().report();
        const QList<HistoryEntry>& entries = HistoryStore::shared().entries();
        if (!entries.isEmpty()) {
            // The first entry is taken as the newest, so this relies on the history's order. Of
            // the text only its size goes into the facts, not the words. With an empty history
            // lastTake is left as it was.
            const HistoryEntry& newest = entries.first();
            facts.lastTake = FeedbackFacts::LastTake{newest.text.size(), newest.duration, newest.failed,
                                                     newest.createdAt.toMSecsSinceEpoch()};
        }
        return facts;
    };
    links.fileReport = [&client = ServerClient::shared()](QByteArray report) {
        return MetricsApi::fileDebugReport(client, std::move(report));
    };
    links.grabMainWindow = []() -> std::optional<QImage> {
        // The cast gives null for a missing window as well as for one that is not a Qt Quick
        // window, so both end like a hidden or minimized one: without an image.
        auto* window = qobject_cast<QQuickWindow*>(MainWindowController::shared().window());
        if (!window || !window->isVisible() || window->visibility() == QWindow::Minimized)
            return std::nullopt;
        return window->grabWindow();
    };
    links.recentLog = &ReportLog::recent;
    links.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    links.supportAddress = QStringLiteral("support@voxquill.app");
    links.installId = Diagnostics::shared().installId();
    links.osVersion = DiagnosticText::osVersion();
    Shared<FeedbackModel>::install(std::make_shared<FeedbackModel>(std::move(links), Clock::shared()));
}

LiveAppServices::LiveAppServices(LiveComposition& composition) : m_composition(composition) { }

// Hands the shared objects to connectNeighbours(). The sync's isApplying() is what tells a setting
// arriving from the account from one changed on this machine.
void LiveAppServices::connectLiveNeighbours()
{
    connectNeighbours(Settings::shared(), HistoryStore::shared(), DockPresence::shared(),
                      MainWindowController::shared(), [] { return SettingsSync::shared().isApplying(); });
}

// Each connection has its sender as context and ends with it, while the lambdas hold `history` and
// `dock` by reference: the history must outlive the settings, and the dock both the settings and
// the window.
void LiveAppServices::connectNeighbours(Settings& settings, HistoryStore& history, DockPresence& dock,
                                        MainWindowController& window, std::function<bool()> fromAccount)
{
    QObject::connect(&settings, &Settings::keepAudioChanged, &settings, [&history, fromAccount](bool keep) {
        // Stored audio is discarded only when keeping it is turned off on this machine; the same
        // change applied from the account leaves the recordings alone. An empty `fromAccount`
        // counts as a change made here.
        if (!keep && !(fromAccount && fromAccount()))
            history.discardAllAudio();
    });
    // The signal below tells of later changes only, so the present value is written first.
    dock.iconWanted = settings.showDockIcon();
    QObject::connect(&settings, &Settings::showDockIconChanged, &settings,
                     [&dock](bool wanted) { dock.setIconWanted(wanted); });
    QObject::connect(&window, &MainWindowController::openChanged, &window,
                     [&dock](bool open) { dock.setWindowIsOpen(open); });
}

LiveAppServices::~LiveAppServices()
{
    // This is the token the accessibility prompt was started with, so a prompt still waiting is
    // told to end before the members go.
    m_life.cancel();
    LiveCoaching::detach();
}

std::unique_ptr<DictationSession> LiveAppServices::makeSession()
{
    // The weak reference must be stored before the pointer is moved into the collaborators below,
    // because `source` is null after that move. The session side owns the event source; the
    // watchdog's links only lock it.
    std::shared_ptr<EventSource> source = makeEventSource();
    *m_eventSource = source;
    // The bar follows the application in front; our own menu's and window's pastes go to the one
    // the person worked in before.
    LastOtherApp lastOtherApp = [self = QPointer<LiveAppServices>(this)]() -> std::optional<RunningApp> {
        // The bar is made later, in registerServicesProvider(), so it is looked up at each call.
        // Until then, and after this object is gone, there is no last application to name.
        return self && self->m_barResidency ? self->m_barResidency->lastOtherApp() : std::nullopt;
    };
    // What is passed is a way to make the recorder, not a recorder: none is built at this line.
    auto session = std::make_unique<DictationSession>(LiveSession::collaborators(
        std::move(source), [] { return makeAudioRecorder(); }, std::move(lastOtherApp)));
    // Recording a shortcut runs in the session's tap; its outcome comes back to the capture.
    ShortcutCapture& capture = ShortcutCapture::shared();
    HotkeyMonitor* monitor = &session->hotkey();
    QObject::connect(monitor, &HotkeyMonitor::captureEnded, &capture, &ShortcutCapture::receive);
    // The shared capture keeps this function after the session has gone, so the monitor is held
    // weakly and a late switch of the tap does nothing.
    capture.setTap([monitor = QPointer<HotkeyMonitor>(monitor)](bool on) {
        if (monitor)
            monitor->core().setCapturing(on);
    });
    LiveHome::followTakes(session->pill());
    m_composition.useSessionMicrophones(session->microphone().microphones());
    // The microphone check is optional. It has to be installed before the session is made to be
    // given the session's microphones here.
    if (const auto check = Shared<MicCheck>::find())
        check->useMicrophones(session->microphone().microphones());
    return session;
}

ProTipSession* LiveAppServices::proTips() const { return m_proTips; }

void LiveAppServices::installWatchdog()
{
    MainThreadWatchdog::Links links = WatchdogLinks::live(
        Env::appending(Env::serverURL(), QStringLiteral("api/v1/diagnostics")),
        MainThreadWatchdog::breadcrumbDirectory());
    // The shared holder is captured, not the source itself. A source that makeSession() stores
    // after this call is therefore found, and one that no longer exists is skipped. resumeInput
    // below reaches it the same way.
    links.releaseInput = [source = m_eventSource] {
        if (auto live = source->lock())
            live->releaseGrabs();
    };
    links.resumeInput = [source = m_eventSource] {
        if (auto live = source->lock())
            live->swallowSetChanged();
    };
    // Made before the watchdog, so it is ended after it.
    AudioDucking& ducking = AudioDucking::shared();
    links.restoreVolume = [&ducking](double seconds) { ducking.restoreNow(seconds); };
    Shared<MainThreadWatchdog>::install(std::make_shared<MainThreadWatchdog>(std::move(links)));
}

void LiveAppServices::startWatchdog() { MainThreadWatchdog::shared().start(Diagnostics::shared().installId()); }

void LiveAppServices::recoverStrandedDucking() { AudioDucking::recoverStranded(); }

// Builds what hangs on the session, in the order the parts need each other: the translate mode,
// the sheets, the actions and the picker come before the panel, whose links point at them; the
// panel comes before the bar, which takes it by reference; and both come before the coaching
// window. Moving a step up would hand over a pointer that is still null or dereference one.
void LiveAppServices::registerServicesProvider(DictationSession& session)
{
    // The session is running now: the feedback report follows its microphones from here on.
    *m_microphones = session.microphone().microphones();
    TitleBarModel::shared().setMicrophones(session.microphone().microphones().get());
    m_proofread = std::make_unique<ProofreadService>(Logger(QStringLiteral("ProofreadService")), session.transforms());
    m_proofread->registerProvider();
    // The pill's window, made once the launch settled (startBarResidency) or at the first show.
    PillPanel::Links panel;
    panel.makeWindow = [] { return makeOverlayWindow(); };
    panel.mark = [](std::string_view name) { PressLatency::mark(name); };
    panel.breadcrumb = [](const QString& key, const QString& value) { MainThreadWatchdog::shared().note(key, value); };
    panel.workspace = &Workspace::shared();
    panel.ownPid = QCoreApplication::applicationPid();
    // The spotlight over the screen during a drag of the bar and after an anchor change; Escape
    // and the clicks that end it are observed through the event tap.
    panel.makeSpotlightWindow = [] { return makeScreenOverlayWindow(); };
    panel.composited = [] { return desktopComposited(); };
    panel.reduceMotion = [] { return MotionPreference::shared().reduced(); };
    // The monitor belongs to the session, so the panel gets a weak pointer to it and a call after
    // the session's end is dropped.
    panel.watchPresses = [monitor = QPointer<HotkeyMonitor>(&session.hotkey())](bool on) {
        if (monitor)
            monitor->watchPresses(on);
    };
    m_translateMode = std::make_unique<TranslateMode>(Settings::shared().style(),
                                                      [] { MainWindowModel::shared().openSpokenLanguages(); });
    // The panel is given plain pointers, here and for the sheets, the actions and the picker
    // below. The members of this class keep the objects alive, so none of them may be replaced
    // while the panel is in use.
    panel.translate = m_translateMode.get();
    Settings& settings = Settings::shared();
    m_barSheets = std::make_unique<LiveBarSheets>(
        session.pill(), session.microphone().microphones().get(), *m_translateMode,
        LiveBarSheets::Preferences{settings.hotkeys(), settings.style(), settings.coach(), settings.bar()});
    panel.sheets = m_barSheets->viewProperties();
    m_detailActions = std::make_unique<DetailActions>(LiveSession::detailActions());
    panel.actions = m_detailActions.get();
    // A session may come without microphones. No picker is made then, and the panel's link to it
    // is not set.
    if (session.microphone().microphones()) {
        m_micPicker = std::make_unique<MicDrawerModel>(*session.microphone().microphones(),
                                                       MicDrawerModel::Form::inlinePicker);
        panel.micPicker = m_micPicker.get();
    }
    panel.touched = markOurUITouched;
    // The links are moved into the panel, so every one of them has to be set above this line.
    m_pillPanel = std::make_unique<PillPanel>(session.pill(), std::move(panel));
    QObject::connect(&session.hotkey(), &HotkeyMonitor::pressSeen, m_pillPanel.get(), &PillPanel::pressSeen);
    // Between takes the resting bar stays on screen unless the person hid it.
    BarResidency::Links residency;
    residency.workspace = &Workspace::shared();
    residency.ownPid = QCoreApplication::applicationPid();
    residency.mainScreenSize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Qt gives the geometry in device-independent pixels, so the ratio turns it into the
        // screen's own: 1920 by 1080 at a ratio of 2 becomes 3840 by 2160. Without a primary
        // screen the size is an invalid QSize.
        return screen ? screen->geometry().size() * screen->devicePixelRatio() : QSize();
    };
    residency.breadcrumb = [](const QString& key, const QString& value) {
        MainThreadWatchdog::shared().note(key, value);
    };
    residency.appIcon = [](const QString& id) { return AppCatalog::shared().icon(id, QSize(32, 32)); };
    m_barResidency = std::make_unique<BarResidency>(session.pill(), *m_pillPanel, Settings::shared().bar(),
                                                    Settings::shared().style(), std::move(residency));
    // The pro tips follow the session's takes and show on its pill; they go with the session. Their
    // card is one of the presentation's cards: its dwell, its leaving and what shows next.
    ProTipSession::Links tips;
    tips.coach = &Settings::shared().coach();
    tips.style = &Settings::shared().style();
    tips.shortcuts = &Settings::shared().hotkeys();
    tips.pill = &session.pill();
    tips.layout = &KeyLayout::shared();
    tips.phase = [session = &session] { return session->phase(); };
    linkTipsToTake(tips, [session = &session] { return session->current(); });
    // The bar is owned here and not by the tips, so it is held weakly; once it is gone the
    // presence is answered as full screen.
    tips.presence = [residency = QPointer<BarResidency>(m_barResidency.get())] {
        return residency ? residency->presence() : BarPresence::fullScreen();
    };
    tips.showPill = [session = &session] { session->showPill(); };
    // Each link below holds its own share of the presentation, so it stays alive for as long as
    // the tips keep their links.
    const std::shared_ptr<TipPresentation> cards = LiveCoaching::presentation();
    tips.cards.prepare = [cards] { cards->prepareCard(); };
    tips.cards.startDwell = [cards] { cards->startDwell(); };
    tips.cards.stopDwell = [cards] { cards->stopDwell(); };
    tips.cards.dismiss = [cards] { cards->dismissTip(false, true); };
    tips.cards.presentNext = [cards] { cards->presentTipsIfReady(); };
    tips.cards.coachInFlight = [cards] { return cards->inFlight(); };
    tips.cards.showCoachingIndicator = [cards] { return cards->showCoachingIndicator(); };
    // The session is passed along because the tips go with it. m_proTips only refers to the
    // object, and nothing in this class deletes it.
    m_proTips = new ProTipSession(std::move(tips), &session);
    session.setTips(m_proTips);
    // The translate switches of the pill, the bar and the title bar report to the pro tips while
    // the session runs.
    const TipSink sink = [tips = QPointer<ProTipSession>(m_proTips)](const TipEvent& event) {
        if (tips)
            tips->emitTip(event);
    };
    m_translateMode->setTipSink(sink);
    TitleBarModel::shared().setTipSink(sink);
    // Comes after the panel, the bar and the tips because it takes all three.
    m_coachWindow = LiveCoaching::attach(session, *m_pillPanel, *m_barResidency, Settings::shared().coach(), m_proTips);
    // While a take records, a small microphone follows the pointer.
    PointerMic::Links pointer;
    pointer.makeWindow = [] { return makePointerOverlayWindow(QSize(PointerMic::kSize, PointerMic::kSize)); };
    pointer.cursorScale = [] { return CursorSize::scale(); };
    // The list is built at each call, so a screen connected or rescaled later is counted. The
    // geometry is in device-independent pixels, which is why each screen's ratio goes with it.
    pointer.screens = [] {
        QList<PointerMic::Screen> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens.append({QRectF(screen->geometry()), screen->devicePixelRatio()});
        return screens;
    };
    pointer.refreshRate = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen 60 Hz is assumed, so the caller still gets a usable rate and
        // not zero.
        return screen ? screen->refreshRate() : 60.0;
    };
    m_pointerMic = std::make_unique<PointerMic>(session.pill(), Settings::shared().bar(), Settings::shared().style(),
                                                std::move(pointer));
    m_pointerMic->start();
}

void LiveAppServices::installDiagnostics()
{
    // The second directory is the one installWatchdog() gives to the watchdog's links, so the
    // recorder and the watchdog work with the same breadcrumbs. The two calls must keep naming the
    // same place.
    CrashRecorder::install(Diagnostics::crashDirectory(), MainThreadWatchdog::breadcrumbDirectory());
}

// The task is returned and not awaited here. The launch keeps it in m_launchReport, so it is still
// held while the report is under way.
QCoro::Task<void> LiveAppServices::reportLaunch() { return Diagnostics::shared().reportLaunch(); }

void LiveAppServices::startSettingsSync() { SettingsSync::shared().start(); }

void LiveAppServices::refreshLearningSidebar() { LearningSidebar::shared().refresh(0); }

std::unique_ptr<AudioRecorder> LiveAppServices::makeAudioRecorder() { return makeAudioRecorder(Diagnostics::shared()); }

std::unique_ptr<AudioRecorder> LiveAppServices::makeAudioRecorder(Diagnostics& diagnostics)
{
    // The flag is asked through a function that makes a new ServerFlags at each call, so its value
    // is not fixed at the moment the recorder is made.
    return std::make_unique<AudioRecorder>(AudioCapture::shared(), AudioDevices::shared(), diagnostics,
                                           [] { return ServerFlags(Defaults::shared()).advancedDiagnostics(); });
}

SessionStore& LiveAppServices::sessionStore() const
{
    // The state is followed from the first use on (the launch's followSessionStore()).
    SessionStore& store = m_composition.sessionStore();
    // The flag is raised before the links are made. A link that comes back into sessionStore()
    // while it is being set up then gets the store at once, where it would otherwise connect
    // everything a second time.
    if (!m_followingSession) {
        m_followingSession = true;
        connect(&store, &SessionStore::stateChanged, this, &AppServices::sessionStateChanged);
        // The dictionary belongs to the signed-in account and goes with it.
        TermStore& terms = TermStore::shared();
        ServerClient& client = ServerClient::shared();
        // The account's identifier is looked up whenever the term store asks, so it follows a
        // change of account; without a user there is none.
        terms.link({&client, &Defaults::shared(), [&store]() -> std::optional<QString> {
                        const auto& user = store.state().user();
                        return user ? std::optional<QString>(user->id) : std::nullopt;
                    }});
        // Connected after link(), so that the first change of state finds the term store already
        // holding its client and its account lookup.
        connect(&store, &SessionStore::stateChanged, &terms, &TermStore::followAccount);
        // Fixes made after a paste teach the same dictionary.
        CorrectionWatcher::shared().link(
            {Accessibility::shared(), Workspace::shared(),
             [&client](QList<EditPair> pairs, QString app) {
                 return TermsApi::learnCorrections(client, std::move(pairs), std::move(app));
             },
             [&terms] { return terms.refresh(); }, Clock::shared(),
             [] {
                 const Settings& settings = Settings::shared();
                 // Both switches must be on, and they are read at each question: with context
                 // accuracy on but learning from fixes off the answer is false.
                 return settings.learning().contextAccuracy() && settings.learning().learnFromFixes();
             }});
        // A session the service confirmed takes the sign-in screen down; consent is asked
        // through the one consent model.
        SignInGate::shared().follow(store);
        LiveHome::followSession(store);
        // The dictionary pages are followed only when they are installed by the time the store is
        // first used, as this block runs once.
        if (const auto pages = Shared<DictionaryPages>::find())
            connect(&store, &SessionStore::stateChanged, pages.get(), &DictionaryPages::accountChanged);
        LiveStyle::followSession(store);
    }
    return store;
}

// Called for its effect alone: the first use of sessionStore() makes the links, and the reference
// it returns is dropped.
void LiveAppServices::followSessionStore() { sessionStore(); }

bool LiveAppServices::isSignedIn() const { return sessionStore().isSignedIn(); }

bool LiveAppServices::hasCachedToken() const { return sessionStore().cachedToken().has_value(); }

// The store is given the read itself, a refusal included, before it is translated for the launch.
// Found and refused must stay apart from missing: the launch opens the sign-in screen on missing
// alone, and tries a refused token again after a minute rather than an hour.
AppServices::TokenLookup LiveAppServices::rememberStoredToken()
{
    const Keychain::Read read = Keychain(SecretStore::shared()).read(Keychain::tokenItem, false);
    sessionStore().remember(read);
    switch (read.kind()) {
    case Keychain::Read::Kind::value: return TokenLookup::found;
    case Keychain::Read::Kind::refused: return TokenLookup::refused;
    case Keychain::Read::Kind::notFound: return TokenLookup::missing;
    }
    // Reached only by a kind outside the three above. It counts as refused, so an unclear answer
    // does not open the sign-in screen.
    return TokenLookup::refused;
}

// The launch awaits this task and the three after it in the order they stand here, and looks at
// its cancel token between them. The first window is chosen only after the last one.
QCoro::Task<void> LiveAppServices::refreshSession() { co_await sessionStore().refresh(); }

QCoro::Task<void> LiveAppServices::resendOnboardingCompletion() { co_await sessionStore().resendPendingCompletion(); }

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

// Without a user in the store's state there is no run, and the launch goes on to its next choice.
// The store is taken straight from the composition here, so this call does not make the links
// sessionStore() makes.
std::optional<OnboardingRun> LiveAppServices::automaticOnboardingRun()
{
    const auto& user = m_composition.sessionStore().state().user();
    return user ? Onboarding::shared().automaticRun(*user) : std::nullopt;
}

void LiveAppServices::beginOnboarding(OnboardingRun run) { Onboarding::shared().begin(run, false); }

bool LiveAppServices::onboardingIsActive() const { return Onboarding::shared().isActive(); }

void LiveAppServices::startBarResidency()
{
    // The start-up is over: the pages only it read go back (its code spread over the whole
    // program, the faces it registered) with the heap's free pages, before the bar and the pill's
    // prepared window read back what they draw with, so the first show finds those resident.
    FilePages::giveBack();
    HeapTrim::giveBack();
    // registerServicesProvider() makes the panel before the bar, so a bar that exists means the
    // panel does too, and this one check covers both uses below.
    if (!m_barResidency)
        return;
    // The resting bar comes, and the pill's window is made with its view loaded if the bar did
    // not make it: the first key-down then only shows it.
    m_barResidency->start();
    LaunchStages::mark("bar resting");
    m_pillPanel->prepare();
}

// With no visible window `then` runs inside this very call, so a caller must have its own state
// ready beforehand. Launch::run() raises m_launchFrameRequested first for this reason, and its
// steps may all have run when the call returns.
void LiveAppServices::afterWindowFrame(std::function<void()> then)
{
    QWindow* window = MainWindowController::shared().window();
    if (window && window->isVisible())
        FirstFrame::after(*window, kAfterWindowFrameMs, [then = std::move(then)] {
            // Marked before the work that waited, so that in the log the drawn window stands ahead
            // of the stages this work marks.
            LaunchStages::markMainWindowDrawn();
            then();
        });
    else
        then();
}

void LiveAppServices::beginSignInGate()
{
    SignInGate::shared().begin([] { MainWindowController::shared().show(); });
}

bool LiveAppServices::signInGateIsActive() const { return SignInGate::shared().isActive(); }

bool LiveAppServices::accessibilityIsGranted() const { return AccessibilityPermission::shared().isGranted(); }

// The task is held in m_prompt so that it outlives this call, and it carries m_life so that the
// destructor can end it. A further prompt takes the place of the held one.
void LiveAppServices::promptForAccessibility()
{
    // The permission's poll picks the new state up; the answer itself needs no handling here.
    m_prompt.emplace(AccessibilityPermission::shared().trust().prompt(m_life));
}

void LiveAppServices::offerLaunchAtLogin()
{
    AccountActions::offerLaunchAtLogin(LaunchAtLogin::shared(), isSignedIn());
}

StatusMenu::Links LiveAppServices::statusMenuLinks()
{
    Settings& settings = Settings::shared();
    return LiveStatusMenu::links(*this, m_composition, {settings.style(), settings.hotkeys(), settings.bar()});
}

void LiveAppServices::showMainWindow() { MainWindowController::shared().show(); }

void LiveAppServices::restoreMainWindowBehind() { MainWindowController::shared().showBehind(); }

// A window not made yet counts as not key. After a silent relaunch the launch gives activation
// back on that answer, so it has to be false until the person really works in the window.
bool LiveAppServices::mainWindowIsKey() const
{
    const QWindow* window = MainWindowController::shared().window();
    return window && window->isActive();
}

QString LiveAppServices::callbackScheme() const { return AppleSignIn::callbackScheme(); }

bool LiveAppServices::handleSignInCallback(const SchemeUrl& url)
{
    return m_composition.accountActions().handleCallback(url);
}

// The fallback of 0 lies below the 300 seconds of the quiet-time rule's threshold, so an unknown
// idle time is not taken for a long absence.
double LiveAppServices::secondsSinceLastInput() const
{
    // Without an answer (no display, no screen-saver extension) the person counts as present.
    return IdleTime::shared().sinceLastInput().valueOr(0);
}

void LiveAppServices::restoreDuckedVolume(double timeoutSeconds) { AudioDucking::shared().restoreNow(timeoutSeconds); }

bool LiveAppServices::settingsPushPending() const { return SettingsSync::shared().hasPendingPush(); }

// The task ends only after the sync's own flush has ended, so a quit that awaits it goes on when
// the flush is done.
QCoro::Task<void> LiveAppServices::flushSettings() { co_await SettingsSync::shared().flush(); }

} // namespace vq
