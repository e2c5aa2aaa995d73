/*
 * Builds the sets of callbacks and shared objects through which the dictation session, the pill's
 * buttons and the text transforms reach the running application. The functions only link: the
 * lambdas they store run later, when the session or a button calls them. Many lambdas look up
 * their shared instance at the call, but some hold a pointer taken while linking, so those
 * instances must be installed before this code runs and must outlive the links. transformCalls()
 * serves outside callers and also, through transformLinks(), the session's own transforms.
 */
#include "shell/LiveSession.h"

#include "account/AccountApi.h"
#include "audio/AudioDucking.h"
#include "audio/AudioUploader.h"
#include "audio/DictationMeta.h"
#include "audio/MicKind.h"
#include "audio/MicrophonePermission.h"
#include "audio/MicrophoneSelection.h"
#include "audio/VoiceDetector.h"
#include "core/Defaults.h"
#include "core/SerialQueue.h"
#include "core/Shared.h"
#include "delivery/ContextSnapshot.h"
#include "delivery/paste/ClipboardSnapshot.h"
#include "diagnostics/MainThreadWatchdog.h"
#include "dictionary/CorrectionWatcher.h"
#include "kit/SymbolTable.h"
#include "onboarding/Onboarding.h"
#include "onboarding/SettingsPanels.h"
#include "platform/Accessibility.h"
#include "platform/AppActivation.h"
#include "platform/ClipboardReader.h"
#include "platform/DesktopApps.h"
#include "platform/KeyInjector.h"
#include "platform/MicrophoneDevices.h"
#include "platform/Pasteboard.h"
#include "platform/SelectionOwner.h"
#include "platform/Workspace.h"
#include "service/NetSessions.h"
#include "service/NetTrace.h"
#include "service/ServerClient.h"
#include "service/ServerFlags.h"
#include "settings/Settings.h"
#include "shell/LazyRecorder.h"
#include "shell/LiveAccountGate.h"
#include "shell/LiveCoaching.h"
#include "shell/LiveDelivery.h"
#include "style/StyleSettings.h"
#include "transforms/TransformApi.h"
#include "update/BackgroundUpdate.h"
#include "window/MainWindowModel.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vq {

namespace {

// Only whether the call succeeded is passed on; the content of the answer is dropped.
QCoro::Task<bool> probeMe()
{
    const auto answer = co_await AccountApi::me(ServerClient::shared());
    co_return answer.ok();
}

// The transforms of selected text on the live desktop and service.
TransformFlow::Links transformLinks()
{
    TransformFlow::Links links;
    // These values are matched by position, so their order must follow the members of
    // SelectionReader::Links; a member added there needs its value in the same place here.
    SelectionReader::Links reader{Accessibility::shared(),
                                  Workspace::shared(),
                                  KeyInjector::shared(),
                                  ClipboardReader::shared(),
                                  Pasteboard::shared(),
                                  SelectionOwner::shared(),
                                  Clock::shared(),
                                  [](const ClipboardReader::Contents& contents) {
                                      // Qt may have no clipboard to give, and then the saved
                                      // contents are not put back.
                                      if (QClipboard* clipboard = QGuiApplication::clipboard())
                                          ClipboardSnapshot::restore(contents, *clipboard);
                                  },
                                  livePaste()};
    links.selection = std::make_shared<SelectionReader>(std::move(reader));
    // Only the two service calls are taken from this set. Its errorMessage is left behind, because
    // it points to TransformFlow's own function.
    TransformSheetModel::Links calls = LiveSession::transformCalls();
    links.proofread = std::move(calls.proofread);
    links.transform = std::move(calls.transform);
    links.pasteboard = &Pasteboard::shared();
    // Findings, the indicator and the all-clear are the coaching engine's cards, with its rules
    // for what else may take the pill meanwhile.
    links.coach = LiveCoaching::presentation();
    return links;
}

} // namespace

LiveSession::Collaborators LiveSession::collaborators(std::shared_ptr<EventSource> source, RecorderFactory makeRecorder,
                                                      LastOtherApp lastOtherApp)
{
    Collaborators with;
    with.source = std::move(source);
    with.recorder = std::make_unique<LazyRecorder>(std::move(makeRecorder));
    // Must be set before the delivery on the next line, which takes the same gate: session and
    // delivery then ask one account object.
    with.account = std::make_shared<LiveAccountGate>();
    with.delivery = makeLiveDelivery(with.account, std::move(lastOtherApp));
    with.pasteboard = &Pasteboard::shared();
    with.defaults = &Defaults::shared();
    with.preferences = SessionPreferences::feed(SessionPreferences::Sources::of(Settings::shared()));
    // Taken once and captured as a plain pointer by the lambdas below, one of which uses it on
    // another queue. The workspace must therefore outlive the collaborators and the readings still
    // queued.
    Workspace* workspace = &Workspace::shared();
    with.context.frontApplication = [workspace] { return workspace->frontApplication(); };
    // Window titles and the style table are read on a queue of their own: the press stays quick.
    auto metaQueue = std::make_shared<SerialQueue>(QStringLiteral("com.voxquill.app.take-meta"));
    // The lambda shares ownership of the queue, so all readings go through the same one and it
    // lives as long as this link does.
    with.context.readMeta = [workspace, metaQueue](std::optional<RunningApp> app, bool formatting, CancelToken token) {
        // Read here, on the caller's side, before anything is queued. The queued work gets its own
        // copy and never touches Settings, so a change made meanwhile applies from the next
        // reading.
        const QMap<QString, StyleCategory> overrides = Settings::shared().style().styleApps();
        return metaQueue->run([workspace, app = std::move(app), formatting,
                               overrides] { return DictationMeta::read(*workspace, app, formatting, overrides); },
                              std::move(token));
    };
    with.context.readContext = [](std::optional<RunningApp> app, CancelToken token) {
        // The name and the process id are passed separately, and an id of 0 or below counts as
        // unknown. An application with pid 0 is captured with its name and no id; with no
        // application at all, both are empty.
        return ContextSnapshot::capture(Accessibility::shared(), app ? std::optional(app->name) : std::nullopt,
                                        app && app->pid > 0 ? std::optional(app->pid) : std::nullopt, std::move(token));
    };
    with.context.readSelectedWords = [](std::optional<RunningApp> app, CancelToken token) {
        // Follows the same rule for the id as the context reading above: a pid of 0 or below is
        // passed as none.
        return ContextSnapshot::selectedWordCount(
            Accessibility::shared(), app && app->pid > 0 ? std::optional(app->pid) : std::nullopt, std::move(token));
    };
    with.context.cancelCorrections = [] { CorrectionWatcher::shared().cancel(true); };
    // Held by shared ownership because the ladder below keeps only a weak reference to it. This
    // member is what keeps the selection alive for the session.
    with.audio.microphones = std::make_shared<MicrophoneSelection>(MicrophoneDevices::shared(),
                                                                   Settings::shared().microphones());
    with.audio.ladder = [microphones = std::weak_ptr<MicrophoneSelection>(with.audio.microphones)] {
        // The lock keeps the selection alive while its ladder is read. Once the selection has
        // gone, the default ladder is used, so the recorder still gets an order of inputs to try.
        const auto selection = microphones.lock();
        return selection ? AudioRecorder::Ladder(selection->ladder()) : AudioLinks::defaultLadder();
    };
    with.messages.probeService = probeMe;
    // The flags object is made at each call, so the grace period is asked for anew and not fixed
    // at linking time.
    with.gracePin = [] { return ServerFlags(Defaults::shared()).releaseGraceMs(); };
    with.breadcrumb = [](const QString& key, const QString& value) { MainThreadWatchdog::shared().note(key, value); };
    // True only while the walkthrough tests the key and the application is active: a press made
    // while another application is in front is not taken for the test.
    with.walkthrough.testingKey = [] {
        return Onboarding::shared().isTestingKey() && AppActivation::shared().isActive();
    };
    with.walkthrough.keyHeld = [](bool held) { Onboarding::shared().setKeyHeld(held); };
    with.walkthrough.testingMicrophone = [] {
        // The permission is asked for at each call, since the walkthrough's answer depends on
        // whether the microphone is granted at that moment.
        const bool granted = MicrophonePermission::shared().status() == MicrophonePermission::Status::granted;
        return Onboarding::shared().isTestingMicrophone(granted) && AppActivation::shared().isActive();
    };
    with.walkthrough.practiceStep = []() -> std::optional<QString> {
        const Onboarding& flow = Onboarding::shared();
        // An empty answer means that no practice is under way. Practice with another application
        // in front counts as none, so such a take is treated as an ordinary one.
        if (!flow.isPracticing() || !AppActivation::shared().isActive())
            return std::nullopt;
        return flow.stepName();
    };
    // The step arrives as text, the form in which practiceStep hands it out, and is turned into
    // the walkthrough's enum here.
    with.walkthrough.practiceDidStart = [](const QString& step, bool handsFree) {
        Onboarding::shared().practiceDidStart(fromWire<OnboardingStep>(step), handsFree);
    };
    with.walkthrough.resetPractice = [] { Onboarding::shared().resetPractice(); };
    with.audio.duck = [](double seconds) { AudioDucking::shared().duck(seconds); };
    with.audio.restoreDucking = [] { AudioDucking::shared().restore(); };
    with.audio.voiceDetectors = Shared<VoiceDetectorSpare>::pointer();
    with.audio.makeUploader = [](QStringList keywords, std::optional<DictationMeta> meta) {
        // The languages go in as a function, not a list, so the uploader gets the preference as it
        // stands when it asks. The other three are shared pointers to the live instances.
        AudioUploader::Links links{Shared<ServerClient>::pointer(), Shared<NetSessions>::pointer(),
                                   Shared<NetTrace>::pointer(),
                                   [] { return Settings::shared().style().preferredLanguages(); }};
        return std::make_shared<AudioUploader>(std::move(links), std::move(keywords),
                                               DictationMeta::sliceHeaders(meta));
    };
    MicrophoneDevices* devices = &MicrophoneDevices::shared();
    // Without a uid the default input is meant. A uid whose device is no longer present and a
    // desktop without a default input both give no info, and so the generic symbol.
    with.audio.micSymbol = [devices](const std::optional<QString>& uid) {
        const std::optional<MicrophoneInfo> info = uid ? devices->input(*uid) : devices->defaultInput();
        if (!info)
            return MicMenu::genericSymbol();
        // The kind's first symbol the bundled icon face draws.
        return MicKind::of(*info, devices->isLaptop()).symbol([](const QString& name) {
            return SymbolTable::codePoint(name).has_value();
        });
    };
    // The actions are made once, and copies of this callback share them through the shared
    // pointer.
    with.messages.openPlace = [actions = std::make_shared<DetailActions>(detailActions())](const DetailAction& place) {
        actions->perform(place);
    };
    with.messages.askToUpdate = [] {
        // The policy may not exist, as shared() returns a pointer here; the request then has no
        // effect.
        if (BackgroundUpdate* policy = BackgroundUpdate::shared())
            policy->userAskedToUpdate();
    };
    with.transforms = transformLinks();
    with.messages.updateMessage = liveUpdateMessage;
    return with;
}

// The two links are resolved at different times. The main window's model is looked up at the
// press, while the sound settings opener is searched for when this function runs. That opener can
// be empty, the case the status menu tests for before calling it.
DetailActions::Links LiveSession::detailActions()
{
    DetailActions::Links actions;
    actions.openSettings = [](SettingsSection section, std::optional<SettingsFocus> focus) {
        MainWindowModel::shared().openSettings(section, focus);
    };
    // No per-application microphone permission here: the input is allowed and chosen in the
    // desktop's sound settings.
    actions.openSoundInputSettings = SettingsPanels::opener(DesktopApps::shared(), SettingsPanels::Panel::sound);
    return actions;
}

TransformSheetModel::Links LiveSession::transformCalls()
{
    TransformSheetModel::Links calls;
    // The service client is looked up at each call, so these links can be built without holding on
    // to it.
    calls.proofread = [](QString text, CancelToken token) {
        return TransformApi::proofread(ServerClient::shared(), std::move(text), std::move(token));
    };
    calls.transform = [](QString text, TransformKind kind, CancelToken token) {
        return TransformApi::transform(ServerClient::shared(), std::move(text), kind, std::move(token));
    };
    calls.errorMessage = &TransformFlow::errorMessageFor;
    return calls;
}

} // namespace vq
