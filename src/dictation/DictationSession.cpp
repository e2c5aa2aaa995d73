/*
 * Takes a dictation from key press to hand-off as a state machine on m_phase: idle, starting,
 * recording (held or hands-free) and transcribing. A hotkey event passes through handle to the
 * gesture router, which calls back through Parts into beginRecording; the start then reports
 * takeStarted or startFailed. finishRecording moves the take from m_current to m_inFlight and
 * passes it to the hand-off, settle removes it from both, and releaseSurface decides what the pill
 * shows next. A new take can run while older ones are in flight, so late callbacks compare their
 * take or gate with the current one before touching shared state.
 */
#include "dictation/DictationSession.h"

#include "audio/AudioUploader.h"
#include "audio/MicrophoneSelection.h"
#include "audio/SpeechGateRunner.h"
#include "audio/VoiceDetector.h"
#include "coach/TakeTips.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "dictation/AccessibilityPermission.h"
#include "dictation/CaptureLine.h"
#include "dictation/GatedAudio.h"
#include "dictation/GestureRouter.h"
#include "dictation/HandoffCadence.h"
#include "dictation/MicrophoneControl.h"
#include "dictation/RecordingWatch.h"
#include "dictation/SessionCollaborators.h"
#include "dictation/SessionDeliveryHost.h"
#include "dictation/SessionMessages.h"
#include "dictation/StyleAnnouncement.h"
#include "dictation/Take.h"
#include "dictation/TakeHandOff.h"
#include "dictation/TakeStart.h"
#include "hotkeys/HotkeyMonitor.h"
#include "hotkeys/PressLatency.h"
#include "navigation/Transform.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"
#include "platform/Pasteboard.h"
#include "service/DailyLimit.h"
#include "style/DictationLanguage.h"
#include "transforms/TransformFlow.h"

#include <QPointer>

#include <algorithm>

namespace vq {

// What the session is made of, and the hosts through which its parts call back into it.
struct DictationSession::Parts final : GestureRouter::Host,
                                       SessionMessages::Host,
                                       StyleAnnouncement::Sink,
                                       TransformFlow::Host,
                                       TakeStart::Host,
                                       RecordingWatch::Host,
                                       TakeHandOff::Host {
    // Members are built in the order they are declared, so `with` has to stay ahead of the parts
    // that read it, and `pill` ahead of the messages and the microphone that refer into it. The
    // session's `m` is not set until this constructor returns: a part must not call a host method
    // that goes through `s.m` while it is being built.
    Parts(DictationSession& session, Collaborators collaborators)
        : s(session)
        , with(std::move(collaborators))
        , hotkey(with.source)
        , recorder(*with.recorder)
        , preferences(with.preferences.now ? with.preferences.now() : SessionPreferences())
        , gestures(*this, *with.defaults, with.gracePin, s.m_life, s.m_log)
        , messages(*this, pill, *with.account, with.pasteboard, with.messages.probeService, s.m_life, s.m_log)
        , microphone(
              pill.capsule(), pill.micMenu(), pill.message(), messages, [&session] { return session.m_phase; },
              with.audio.microphones, with.audio.micSymbol, s.m_log)
        , transforms(*this, with.transforms, s.m_life)
        , start(*this, recorder, with.context, s.m_life)
        , watch(*this, s.m_log, s.m_life)
        , handOff(*this, recorder, *with.delivery, s.m_log, s.m_life)
    { }

    // Every part's host.
    SessionPhase phase() const override { return s.m_phase; }
    void finishRecording(const QString& reason) override { s.finishRecording(reason); }
    void showPill() override { s.showPill(); }
    void hidePill() override { s.hidePill(); }
    void dismissMicrophoneMenu() override { microphone.dismissMenu(); }
    void emitTip(const TipEvent& event) override { s.emitTip(event); }
    void noteRecording(const char* state) override { s.noteRecording(state); }

    // The gesture router's.
    Take* currentTake() const override { return s.m_current.get(); }
    qint64 takesInFlight() const override { return qint64(s.m_inFlight.size()); }
    bool canOverlap() const override { return s.canOverlap(); }
    bool micMenuOpen() const override { return pill.micMenu().micMenuOpen(); }
    std::optional<QString> micMenuHovered() const override { return pill.micMenu().micMenuHovered(); }
    void startTake(TakeTrigger trigger) override { s.beginRecording(trigger); }
    void cancelTake(const QString& reason) override { s.cancelRecording(reason); }
    void abandonStart() override { s.abandonStart(); }
    void enterHandsFree() override { s.enterHandsFree(); }
    void chooseMicrophone(const QString& rowId) override { microphone.choose(rowId); }
    void toggleTranslation() override { s.toggleTranslation(); }
    void pasteRecent(qint64 count, qint64 offset) override { with.delivery->pasteRecent(count, offset); }
    void beginProofread() override { transforms.beginProofread(); }
    void beginTransform(TransformKind kind) override { transforms.beginTransform(kind); }
    void navigateFindings(int step) override { transforms.navigateFindings(step); }

    // The messages'.
    bool hasCurrentTake() const override { return s.m_current != nullptr; }
    bool anyDelivering() const override { return s.anyDelivering(); }
    void phaseAfterTake() override { s.phaseAfterTake(); }
    void presentTipsIfReady() override { s.presentTipsIfReady(); }
    void openPlace(const DetailAction& place) override
    {
        if (with.messages.openPlace)
            with.messages.openPlace(place);
    }
    void askToUpdate() override
    {
        if (with.messages.askToUpdate)
            with.messages.askToUpdate();
    }

    // The style announcement's: the pill draws the style a take starts in.
    void setStyleTag(const std::optional<StyleTag>& tag) override { pill.capsule().setStyleTag(tag); }
    void setStyleTagShown(bool shown) override { pill.capsule().setStyleTagShown(shown); }

    // The transforms'.
    bool raiseMessage(PillMessage message, std::optional<QString> argument, std::function<void()> retry) override
    {
        return messages.raise(message, std::move(argument), std::nullopt, std::move(retry));
    }
    PillState& pillState() override { return pill; }
    PillMessage updateMessage() const override
    {
        return with.messages.updateMessage ? with.messages.updateMessage() : PillMessage(PillMessage::updating);
    }

    // The take start's.
    bool isStarting(const Take& take) const override
    {
        // Compares the take as well as the phase: when a start was abandoned and a newer take is
        // starting, the phase matches but the older take gets false.
        return s.m_phase == Phase::starting && s.m_current.get() == &take;
    }
    CaptureLine& captureLine() override { return s.captureLine(); }
    void accessDenied(const std::shared_ptr<Take>& take) override
    {
        // Only a take that is still current is reset and settled; one abandoned meanwhile has been
        // through both already. The message is raised in either case.
        if (s.m_current == take) {
            s.resetPractice(take);
            s.settle(take);
        }
        messages.raise(PillMessage::micDenied);
    }
    void startFailed(const std::shared_ptr<Take>& take, const RecorderError& error) override
    {
        s.startFailed(take, error);
    }
    void takeStarted(const std::shared_ptr<Take>& take) override { s.takeStarted(take); }

    // The recording watch's.
    bool isRecording(const Take& take) const override
    {
        return (s.m_phase == Phase::recordingHold || s.m_phase == Phase::recordingHandsFree) &&
            s.m_current.get() == &take;
    }
    // The phase stays recordingHold while the release grace runs, so the phase alone would still
    // count a key that was let go as held.
    bool isHolding() const override { return s.m_phase == Phase::recordingHold && !gestures.isReleaseGraceRunning(); }
    std::optional<bool> isDictateKeyHeld() const override { return hotkey.isDictatePhysicallyHeld(); }
    void showRemaining(std::optional<int> seconds) override
    {
        if (pill.capsule().remainingSeconds() != seconds)
            pill.capsule().setRemainingSeconds(seconds);
    }
    void sampleSignal() override { microphone.updateSignal(); }
    // False means that updateGate has just cancelled or finished the take. Without a gate there is
    // nothing to judge and the answer is true.
    bool updateGate(const std::shared_ptr<Take>& take) override { return !gated || s.updateGate(take); }

    // The hand-off's.
    bool isQuitting() const override { return s.m_quitting; }
    std::function<std::optional<ReleaseGraceReport>()> graceReport(QString key, qint64 ms) override
    {
        // The report may be asked for after the session is gone, so the callback holds a guarded
        // pointer and then answers with nothing.
        return [self = QPointer<DictationSession>(&s), key = std::move(key), ms] {
            return self ? std::optional(self->gestures().grace().report(key, ms)) : std::nullopt;
        };
    }
    TakeDelivery::Retire retire() override
    {
        return [self = QPointer<DictationSession>(&s)](const std::shared_ptr<Take>& t) {
            if (!self)
                return;
            // settle comes first because releaseSurface looks at m_inFlight: with this take still
            // listed, the pill would go back to its processing look for a take that is over.
            self->settle(t);
            self->releaseSurface();
        };
    }

    DictationSession& s;
    Collaborators with;
    HotkeyMonitor hotkey;
    TakeRecorder& recorder;
    // Empty until captureLine() is first called.
    std::optional<CaptureLine> captureLineMade;
    PillState pill;
    SessionPreferences preferences;
    GestureRouter gestures;
    SessionMessages messages;
    MicrophoneControl microphone;
    StyleAnnouncement style{*this};
    TransformFlow transforms;
    TakeStart start;
    RecordingWatch watch;
    TakeHandOff handOff;
    std::optional<DailyLimit> dailyLimit;
    // Holds a value only while a gate judges the current take; an empty one means the audio is
    // streamed whole.
    std::optional<GatedAudio> gated;
};

DictationSession::DictationSession(Collaborators collaborators)
    : m(std::make_unique<Parts>(*this, std::move(collaborators)))
{ }

DictationSession::~DictationSession()
{
    // Tasks still suspended end at their next await without touching the session.
    m_life.cancel();
    // The tap may outlive the session: it must not keep the arrows from the person.
    m->hotkey.setShouldInterceptArrows(false);
    m->watch.stop();
}

PillState& DictationSession::pill() { return m->pill; }
const PillState& DictationSession::pill() const { return m->pill; }
HotkeyMonitor& DictationSession::hotkey() { return m->hotkey; }
GestureRouter& DictationSession::gestures() { return m->gestures; }
SessionMessages& DictationSession::sessionMessages() { return m->messages; }
MicrophoneControl& DictationSession::microphone() { return m->microphone; }
TransformFlow& DictationSession::transforms() { return m->transforms; }
const SessionPreferences& DictationSession::preferences() const { return m->preferences; }
const std::optional<GatedAudio>& DictationSession::gatedAudio() const { return m->gated; }
void DictationSession::setGatedAudio(std::optional<GatedAudio> gated) { m->gated = std::move(gated); }
void DictationSession::setDailyLimit(std::optional<DailyLimit> limit) { m->dailyLimit = std::move(limit); }

// Makes the line at first use. Its close callback is kept in state shared with the open tasks,
// which can outlast the session, so it captures the recorder and a copy of the life token in place
// of `this`, and leaves the recorder alone once the session has ended.
CaptureLine& DictationSession::captureLine()
{
    if (!m->captureLineMade) {
        TakeRecorder* recorder = &m->recorder;
        m->captureLineMade.emplace([recorder, life = m_life] {
            if (!life.isCancelled())
                recorder->cancel();
        });
    }
    return *m->captureLineMade;
}

// MARK: wiring

void DictationSession::start()
{
    // The Qt connections below name `this` as their context and end with the session. The
    // account's sign-in callback is no such connection, so it needs this pointer to notice that
    // the session is gone.
    const QPointer<DictationSession> self(this);
    connect(&m->hotkey, &HotkeyMonitor::eventRecognised, this, &DictationSession::handle);
    if (m->with.breadcrumb)
        connect(&m->hotkey, &HotkeyMonitor::noted, this, m->with.breadcrumb);

    // The pill's controls.
    connect(&m->pill, &PillState::confirmRequested, this, [this] { finishRecording(QStringLiteral("pill ✓")); });
    connect(&m->pill, &PillState::cancelRequested, this, [this] { cancelRecording(QStringLiteral("pill ✕")); });
    connect(&m->pill, &PillState::cancelTakesRequested, this, &DictationSession::cancelTakes);
    connect(&m->pill.micMenu(), &MicMenuState::dismissMicMenuRequested, this, [this] { m->microphone.dismissMenu(); });
    connect(&m->pill.micMenu(), &MicMenuState::pickMicrophoneRequested, this, [this] { m->microphone.openMenu(); });
    connect(&m->pill.micMenu(), &MicMenuState::chooseMicrophoneRequested, this,
            [this](const QString& rowId) { m->microphone.choose(rowId); });
    connect(&m->pill.message(), &MessageState::messageActionRequested, this,
            [this](MessageAction action) { m->messages.performAction(action); });
    connect(&m->pill.message(), &MessageState::dismissMessageRequested, this, [this] { m->messages.dismiss(); });
    connect(&m->pill, &PillState::surfaceTaken, this, [this] { m->messages.replaced(); });
    // The bar's paste again and transforms.
    m->pill.bar().onBarPaste = [this](int count, int offset) {
        // False tells the bar that no paste was asked for; pasteRecent runs only for a count and
        // offset that passed the check.
        if (!m->with.delivery->canPasteRecent(count, offset))
            return false;
        m->with.delivery->pasteRecent(count, offset);
        return true;
    };
    connect(&m->pill.bar(), &BarState::barTransformRequested, this, &DictationSession::barTransform);
    // The bar's dictate button always toggles hands-free; a take it starts is marked as the bar's.
    connect(&m->pill.bar(), &BarState::barDictateRequested, this, [this] {
        // The mark has to be set before the event is handled, because beginRecording reads it.
        // During a recording the toggle starts no take, and a mark set then could pass to a later
        // one.
        if (!isRecording(m_phase))
            m->gestures.setNextTakeFromBar(true);
        handle(HotkeyEvent::of(HotkeyEvent::Kind::handsFreeToggle));
    });
    // Proofreading findings: their actions, the arrows taken only while findings show, and a
    // dismissal that ends a transform still waiting for the service.
    connect(&m->pill.card(), &CardState::replaceSelectionRequested, this, [this] { m->transforms.replaceSelection(); });
    connect(&m->pill.card(), &CardState::copyCorrectionRequested, this, [this] {
        if (const std::optional<QString> correction = m->pill.card().correction())
            m->transforms.copyCorrection(*correction, true);
    });
    connect(&m->pill, &PillState::dismissCoachingRequested, this, &DictationSession::dismissCoaching);
    connect(&m->pill.card(), &CardState::dismissTipRequested, this, &DictationSession::dismissCoaching);
    connect(&m->pill.card(), &CardState::dictateFollowUpRequested, this, &DictationSession::toggleComposerDictation);
    // The arrows step through a card's findings only while the pointer rests on it and no composer
    // takes the keys: the grab takes them from every application, so any other state gives them back.
    const auto arrows = [this] {
        const bool take = m->pill.phase().is(PillPhase::Kind::tip) && m->pill.isPointerOver() &&
            !m->pill.card().isChatting() && !m->pill.card().composerFocused();
        // Four signals run this check, so the monitor is told only when the answer differs from
        // its present setting.
        if (take != m->hotkey.shouldInterceptArrows())
            m->hotkey.setShouldInterceptArrows(take);
    };
    connect(&m->pill, &PillState::phaseChanged, this, arrows);
    connect(&m->pill, &PillState::isPointerOverChanged, this, arrows);
    connect(&m->pill.card(), &CardState::isChattingChanged, this, arrows);
    connect(&m->pill.card(), &CardState::composerFocusedChanged, this, arrows);
    m->with.delivery->attach(std::make_shared<SessionDeliveryHost>(*this));

    m->microphone.start(m->recorder, m_life);
    // A hands-free take gets a warm detector without waiting for one.
    if (m->with.audio.voiceDetectors)
        m->with.audio.voiceDetectors->prepare();

    m->with.account->onSignedInChanged([self](bool signedIn) {
        if (!self || !signedIn)
            return;
        self->m->messages.signal(MessageSignal::signedIn);
        // A message waiting for the service may look for it again now that someone is signed in.
        if (self->m->messages.coordinator().active())
            self->m->messages.project();
    });

    // Parts read the preferences when it was built; reading them again picks up what changed
    // before start was called. The bindings follow at once, so that they are in place before the
    // tap is installed.
    if (m->with.preferences.now)
        m->preferences = m->with.preferences.now();
    applyBindings();
    if (m->with.preferences.follow)
        m->with.preferences.follow(this,
                                   [this](SessionPreferences preferences) { setPreferences(std::move(preferences)); });
    installTapWhenPermitted();
}

void DictationSession::setPreferences(SessionPreferences preferences)
{
    // A running take keeps the formatting choice it was made with, because makeTake copied it; the
    // bindings are passed on here and apply from now on.
    m->preferences = std::move(preferences);
    applyBindings();
}

void DictationSession::applyBindings() { m->hotkey.setBindings(m->preferences.bindings); }

// Ends in one of three ways: with no answer yet it waits for one and runs again, with a grant and
// a started tap it is done, and otherwise it waits for the grant to change.
void DictationSession::installTapWhenPermitted()
{
    AccessibilityPermission& permission = AccessibilityPermission::shared();
    // Drops the connection of an earlier run, so that at most one is waiting and a grant cannot
    // start the tap twice.
    disconnect(m_tapInstall);
    if (!permission.hasAnswered()) {
        // The desktop answers asynchronously; the rule below needs its answer, not the default.
        m_tapInstall = connect(&permission, &AccessibilityPermission::answered, this,
                               &DictationSession::installTapWhenPermitted, Qt::SingleShotConnection);
        return;
    }
    // The tap is tried only with the grant. A start that fails in spite of it falls through to the
    // wait below, just as a missing grant does.
    if (permission.isGranted() && m->hotkey.start())
        return;
    m_log.info("Event tap unavailable; waiting for Accessibility grant");
    m_tapInstall = connect(&permission, &AccessibilityPermission::isGrantedChanged, this, [this](bool granted) {
        if (!granted || !m->hotkey.start())
            return; // a failed start waits for the next grant
        m_log.info("Accessibility granted; event tap installed");
        disconnect(m_tapInstall);
    });
}

void DictationSession::setPhase(Phase phase) { m_phase = phase; }

// If an older take is still in flight when a newer one is cancelled, the phase goes back to
// transcribing, not to idle.
void DictationSession::phaseAfterTake() { setPhase(m_inFlight.empty() ? Phase::idle : Phase::transcribing); }

void DictationSession::noteRecording(const char* state)
{
    if (m->with.breadcrumb)
        m->with.breadcrumb(QStringLiteral("recording"), QString::fromLatin1(state));
}

// MARK: hotkey events

void DictationSession::handle(const HotkeyEvent& event)
{
    if (event.kind == HotkeyEvent::Kind::dictateDown)
        PressLatency::mark(PressLatency::mainThread);
    // The three kinds that concern the dictate key itself. The hands-free toggle is left out,
    // since the key test below is not about it.
    const bool dictateKey = event.kind == HotkeyEvent::Kind::dictateDown ||
        event.kind == HotkeyEvent::Kind::dictateUp || event.kind == HotkeyEvent::Kind::dictateResync;
    // While the walkthrough tests the key, its events end here and no take starts. A key-up is
    // reported as released, and a key-down or a resync as held.
    if (dictateKey && m->with.walkthrough.testingKey && m->with.walkthrough.testingKey()) {
        if (m->with.walkthrough.keyHeld)
            m->with.walkthrough.keyHeld(event.kind != HotkeyEvent::Kind::dictateUp);
        return;
    }
    const bool startsTakes = dictateKey || event.kind == HotkeyEvent::Kind::handsFreeToggle;
    // Held back only while idle: once a take is running, the same events are what ends it and have
    // to reach the router.
    if (startsTakes && m_phase == Phase::idle && m->with.walkthrough.testingMicrophone &&
        m->with.walkthrough.testingMicrophone())
        return;
    m->gestures.route(event);
}

// Goes through the router as a hotkey event instead of calling the transform flow, so both ways in
// meet the same rules. A transform for which kindOf gives nothing is routed as a proofread.
void DictationSession::barTransform(Transform transform)
{
    if (const std::optional<BarSheet> sheet = m->pill.bar().barModel().sheet)
        m->pill.bar().toggleBarSheet(*sheet);
    // As the transform's own shortcut does.
    if (const std::optional<TransformKind> kind = Transforms::kindOf(transform))
        m->gestures.route(HotkeyEvent::transform(*kind));
    else
        m->gestures.route(HotkeyEvent::of(HotkeyEvent::Kind::proofread));
}

void DictationSession::emitTip(const TipEvent& event)
{
    // The tips are optional: m_tips may be null, in which case the event is dropped.
    if (m_tips)
        m_tips->emitTip(event);
}

// Starts or ends a take for the card's composer, depending on the phase. A tap is ignored while a
// take is starting or being transcribed, and also during a recording meant for another
// destination, which it must not cut off.
void DictationSession::toggleComposerDictation()
{
    switch (m_phase) {
    case Phase::starting:
    case Phase::transcribing: return;
    case Phase::recordingHold:
    case Phase::recordingHandsFree:
        if (m_current && m_current->destination == TakeDestination::composer)
            finishRecording(QStringLiteral("composer microphone tapped"));
        return;
    case Phase::idle:
        // Without a card there is no composer to receive the text, so no take is started.
        if (!m->pill.phase().isCard())
            return;
        if (!m->pill.card().isChatting())
            m->pill.card().openChat();
        // Naming the destination keeps beginRecording from choosing by keyboard focus and from
        // asking for a practice step.
        beginRecording(TakeTrigger::handsFree, TakeDestination::composer);
        return;
    }
}

void DictationSession::dismissCoaching()
{
    m->transforms.dismiss();
    // Looked at after the transform was dismissed, so it shows what that left on the pill. Other
    // phases, such as a recording or a message, stay as they are.
    const PillPhase& shown = m->pill.phase();
    if (shown.is(PillPhase::Kind::coaching) || shown.is(PillPhase::Kind::coachClear) || shown.is(PillPhase::Kind::tip))
        hidePill();
}

// Promotes a held take while it records. The upload loop keeps running and finds the new gate on
// its next turn, so the audio sent so far stands and only what follows is gated.
void DictationSession::enterHandsFree()
{
    // Set before the gate is made, because updateGate judges a take only in this phase.
    setPhase(Phase::recordingHandsFree);
    startGate(m_current, true);
    m->pill.setHandsFree(true);
    if (m_tips) {
        m_tips->endHoldTip();
        m_tips->emitTip(TipEvent::handsFreeUsed(true));
    }
}

void DictationSession::toggleTranslation()
{
    // Translation needs a second language among the preferred ones; without it the setting is left
    // as it is and at most a message is shown.
    if (!SpokenLanguages::other(m->preferences.preferredLanguages)) {
        // The message would cover what the pill shows after a take.
        using Kind = PillPhase::Kind;
        const PillPhase& pill = m->pill.phase();
        // A recording does not count as busy, nor does a celebration, so the message may appear
        // over those; a take being processed keeps the pill.
        const bool busy = m->pill.isSessionShown() && !pill.is(Kind::idle) && !pill.is(Kind::recording) &&
            !pill.is(Kind::celebrating);
        if (!busy)
            m->messages.raise(PillMessage::translateUnavailable);
        return;
    }
    if (!m->with.preferences.setTranslateEnabled)
        return;
    const bool on = !m->preferences.translateEnabled;
    // Only the setter is told. m->preferences changes when setPreferences delivers the new set, so
    // the session keeps no second opinion of the value.
    m->with.preferences.setTranslateEnabled(on);
    if (m_tips)
        m_tips->emitTip(TipEvent::translateSwitched(on, false));
}

void DictationSession::abandonStart()
{
    // Keeps the take alive and at hand: settle empties m_current, and the lines after it still
    // need the take.
    const std::shared_ptr<Take> take = m_current;
    if (!take) {
        phaseAfterTake();
        return;
    }
    // An open that is still running finds its ticket gone when the start returns and closes the
    // capture itself; one already open is closed here.
    captureLine().withdraw(take->captureTicket);
    settle(take);
    // settle changes the phase only from transcribing, so the starting phase has to be left here,
    // and before releaseSurface, which does nothing while a take is starting.
    phaseAfterTake();
    resetPractice(take);
    // Only a pill that came up at the press has to be given back. A composer take, or one without
    // microphone permission yet, put none up.
    if (take->earlyPill) {
        take->earlyPill = false;
        releaseSurface();
    }
}

// MARK: takes

std::shared_ptr<Take> DictationSession::makeTake(TakeDestination destination, std::optional<QString> practiceStep,
                                                 std::optional<QString> app, bool formatting)
{
    auto take = std::make_shared<Take>(destination, std::move(practiceStep), std::move(app), formatting,
                                       Clock::shared().monotonicMs());
    take->upload = m_life.child(); // the upload loop's waits end with the session too
    if (destination != TakeDestination::cursor)
        return take; // composer and practice takes never chain
    // Links the new take to the last one typed at the cursor. A last take that is not done becomes
    // `previous` even when the text does not continue it; the stricter test below decides whether
    // it does.
    if (const std::shared_ptr<Take> last = m_lastCursorTake) {
        if (!last->isDone())
            take->previous = last;
        const bool sameApp = take->app && last->app && *take->app == *last->app;
        // The pause runs from the last key-up to this key-down: 10000 and 10800 make 800 ms, which
        // is held against kContinueWithinMs. A take cancelled while recording has no key-up time
        // and so does not count as recent, and neither does a negative pause.
        const bool soonAfter = last->keyUpMs && take->keyDownMs - *last->keyUpMs >= 0 &&
            take->keyDownMs - *last->keyUpMs <= kContinueWithinMs;
        // Both takes need formatting and the same known application; two unknown applications do
        // not match. While the last take is still in flight the length of the pause does not
        // matter.
        if (take->formatting && last->formatting && sameApp && (!last->isDone() || soonAfter)) {
            take->continuesPrevious = true;
            // Needed for a last take that is already done, which the first check passed over.
            take->previous = last;
            // A paste already under way keeps its text: the continuation joins onto what landed.
            if (!last->isDone() && !last->pasteStarted)
                last->stripFinalStop = true;
            m_log.notice("take continues the previous one (", last->isDone() ? "pasted" : "in flight", ")");
        }
    }
    // Composer and practice takes have returned by now, so one made between two dictations does
    // not break the link between them.
    m_lastCursorTake = take;
    return take;
}

// Ends a take, whether it is current, in flight or neither. Callers pass a pointer of their own,
// not m_current or an element of m_inFlight: the argument is a reference, and emptying either
// place would empty it before finish is called.
void DictationSession::settle(const std::shared_ptr<Take>& take)
{
    if (!take)
        return;
    if (m_current == take)
        m_current.reset();
    // If the first take is still in flight and was told to drop its final stop for a second one,
    // and the second ends without text, the flag is taken back and the first sentence keeps its
    // stop.
    const bool pastedNothing = !take->pasted || take->pasted->isEmpty();
    if (pastedNothing && take->continuesPrevious && take->previous && !take->previous->isDone())
        take->previous->stripFinalStop = false; // its sentence is not continued after all
    // Removes nothing when the take was still recording or starting, so every caller can use the
    // same path.
    std::erase(m_inFlight, take);
    publishCanCancelTakes();
    take->finish();
    // Limited to transcribing, so that an older take ending during a new recording does not pull
    // the phase away from it.
    if (m_phase == Phase::transcribing && m_inFlight.empty())
        setPhase(Phase::idle);
}

void DictationSession::publishCanCancelTakes()
{
    // all_of is true for an empty list, so emptiness is tested apart: with nothing in flight there
    // is nothing to cancel. One composer or practice take among them also turns the offer off.
    const bool can = !m_inFlight.empty() && std::all_of(m_inFlight.begin(), m_inFlight.end(), [](const auto& t) {
        return t->destination == TakeDestination::cursor;
    });
    if (can != m_canCancelTakes) {
        m_canCancelTakes = can;
        m->pill.setCanCancelTakes(can);
    }
}

// Decides what the pill shows once a take has let go of it: the processing look for takes still in
// flight, the coach's indicator while it works, or nothing.
void DictationSession::releaseSurface()
{
    // A take that is starting or recording has the pill now, and an older one ending must not
    // change it.
    if (m_phase != Phase::idle && m_phase != Phase::transcribing)
        return;
    if (!m_inFlight.empty()) {
        setPhase(Phase::transcribing);
        m->pill.setPhase(PillPhase::processing());
        showPill();
        return;
    }
    // The pill is hidden and the phase settled before the tips are asked, so they find the pill
    // free.
    if (!m_tips || m_tips->coachInFlight() < 1) {
        hidePill();
        phaseAfterTake();
        presentTipsIfReady();
        return;
    }
    // The coach is still at work on a take: its indicator holds the pill until the answer.
    setPhase(Phase::idle);
    // An indicator that was not shown would leave the look of the ended take standing, so the pill
    // is hidden instead.
    if (!m_tips->showCoachingIndicator())
        hidePill();
}

void DictationSession::presentTipsIfReady()
{
    if (m_tips)
        m_tips->presentTipsIfReady();
}

void DictationSession::showPill()
{
    // The pill's panel joins here once its window is built.
    m->pill.setSessionShown(true);
}

void DictationSession::hidePill()
{
    m->pill.setSessionShown(false);
    m->pill.setPhase(PillPhase::idle());
}

// True with nothing in flight as well, so the first take passes. A single composer or practice
// take in flight is enough for false.
bool DictationSession::canOverlap() const
{
    return std::all_of(m_inFlight.begin(), m_inFlight.end(),
                       [](const auto& t) { return t->destination == TakeDestination::cursor; });
}

// The take must be the only one in flight with no other starting or recording. With two in flight
// neither owns the pill.
bool DictationSession::ownsSurface(const std::shared_ptr<Take>& take) const
{
    return (m_phase == Phase::idle || m_phase == Phase::transcribing) && m_inFlight.size() == 1 &&
        m_inFlight.front() == take;
}

void DictationSession::cancelTakes()
{
    if (m_phase != Phase::idle && m_phase != Phase::transcribing)
        return;
    // Collected apart because settle erases from m_inFlight, which would break a loop running over
    // that list.
    std::vector<std::shared_ptr<Take>> picked;
    // A take whose paste has begun is left to finish, since its text may already be on its way
    // into the field.
    for (const auto& take : m_inFlight)
        if (take->destination == TakeDestination::cursor && !take->pasteStarted && !take->cancelled)
            picked.push_back(take);
    if (picked.empty())
        return;
    m_log.notice("cancelling ", qint64(picked.size()), " take(s) in flight (status ✕)");
    for (const auto& take : picked) {
        // The mark and both tokens come before settle, so that whatever finish wakes finds the
        // take cancelled.
        take->cancelled = true;
        take->delivery.cancel();
        take->upload.cancel();
        settle(take);
    }
    // Otherwise the next take could be linked to one that was thrown away. A last take that was
    // spared because its paste had begun stays.
    if (m_lastCursorTake && m_lastCursorTake->cancelled)
        m_lastCursorTake.reset();
    // Called once after the loop: if a spared take remains, the pill keeps its processing look.
    releaseSurface();
}

// MARK: take start

void DictationSession::beginRecording(TakeTrigger trigger, std::optional<TakeDestination> destination)
{
    PressLatency::mark(PressLatency::beginRecording);
    // From the start of quit no new take may begin, as it would miss the filing of the unsent
    // ones.
    if (m_quitting)
        return;
    std::optional<QString> practiceStep;
    // A caller that names no destination gets the composer when it has the focus, and the cursor
    // otherwise. Only a cursor take can turn into a practice take, and only when the walkthrough
    // names a step.
    if (!destination) {
        destination = m->pill.phase().isCard() && m->pill.card().composerFocused() ? TakeDestination::composer
                                                                                   : TakeDestination::cursor;
        if (*destination == TakeDestination::cursor && m->with.walkthrough.practiceStep) {
            practiceStep = m->with.walkthrough.practiceStep();
            if (practiceStep)
                destination = TakeDestination::practice;
        }
    }
    // The refusals down to the daily limit come before a take or ticket exists, so each can simply
    // return with the phase untouched.
    if (!m->with.account->isSignedIn()) {
        m->with.account->personActed();
        m->messages.raise(PillMessage::signInToDictate);
        return;
    }
    if (!m->with.account->aiConsented()) {
        m_log.notice("no consent to the AI providers — not recording; asking");
        m->with.account->askConsent();
        return;
    }
    if (m->dailyLimit) {
        // Wall time, because the limit ends at a calendar moment and the monotonic clock used for
        // key times cannot be compared with it. At exactly `until` the limit no longer holds and
        // is cleared.
        if (Clock::shared().wallMs() < m->dailyLimit->until.toMSecsSinceEpoch()) {
            m_log.notice("daily limit holds — not recording");
            m->messages.raiseDailyLimit(*m->dailyLimit);
            return;
        }
        m->dailyLimit.reset();
    }
    m->gestures.takePromotion(); // a promotion asked for during an earlier start is not this take's

    // Read once at the press and used for linking takes, for the paste target and for the start,
    // so the three agree even if the person switches applications meanwhile.
    const std::optional<RunningApp> front = m->with.context.frontApplication ? m->with.context.frontApplication()
                                                                             : std::nullopt;
    const std::optional<QString> appId = front ? std::optional(front->id) : std::nullopt;
    const bool formatting = m->preferences.formatting != FormattingLevel::off;
    const std::shared_ptr<Take> take = makeTake(*destination, practiceStep, appId, formatting);
    if (practiceStep && m->with.walkthrough.practiceDidStart)
        m->with.walkthrough.practiceDidStart(*practiceStep, trigger == TakeTrigger::handsFree);
    // finishRecording needs the key for the release grace report; a hands-free take has no held
    // key and leaves it empty.
    if (trigger == TakeTrigger::hold)
        take->key = m->gestures.lastPressedKey();
    take->trigger = trigger;
    take->captureTicket = captureLine().issueTicket();
    take->targetApp = appId;
    take->target = front;
    // The call stands first so that it is also made for a hold; the other way round, the short
    // circuit would skip it.
    take->fromBar = m->gestures.takeFromBar() && trigger == TakeTrigger::handsFree;
    // The take and the phase are both set before the start begins, since isStarting checks the two
    // together and would otherwise deny it.
    m_current = take;
    setPhase(Phase::starting);

    AudioRecorder::Ladder ladder = m->with.audio.ladder ? m->with.audio.ladder() : AudioLinks::defaultLadder();
    // The pill comes at the press when the microphone is allowed already: the press feels immediate.
    take->earlyPill = *destination != TakeDestination::composer && m->recorder.isAuthorised();
    // takeStarted sees earlyPill and then corrects this pill instead of resetting it.
    if (take->earlyPill) {
        m->pill.reset(trigger == TakeTrigger::handsFree);
        showPill();
    }
    if (m->with.context.cancelCorrections)
        m->with.context.cancelCorrections();
    // The field's text is read only for takes typed at the cursor, and only when the person allows
    // it; its selected words are counted only for the tip that needs them.
    const bool atCursor = *destination == TakeDestination::cursor;
    const TakeStart::Reads reads{formatting, atCursor && m->preferences.contextAccuracy,
                                 atCursor && m->preferences.countSelectedWords};
    // Last, because takeStarted and startFailed read what was set on the take above: its ticket,
    // trigger and early pill.
    m->start.begin(take, front, reads, std::move(ladder), m->handOff.afterLastStop(m_life));
}

void DictationSession::takeStarted(const std::shared_ptr<Take>& take)
{
    // From here the ticket closes nothing any more, and a cancel has to stop the recorder
    // directly, as cancelRecording does.
    captureLine().takeOver(take->captureTicket);
    // A held take promoted while the microphone was opening starts as hands-free right away.
    // take->trigger still says how it was begun, so later code goes by the phase.
    const TakeTrigger effective = m->gestures.takePromotion() ? TakeTrigger::handsFree : take->trigger;
    const bool handsFree = effective == TakeTrigger::handsFree;
    setPhase(handsFree ? Phase::recordingHandsFree : Phase::recordingHold);
    m_log.notice("take started — ", handsFree ? "hands-free" : "hold");
    // Escape is taken from other applications only while a take records; finishRecording and
    // cancelRecording give it back.
    m->hotkey.setShouldInterceptEscape(true);
    if (m->preferences.duckOtherAudio && m->with.audio.duck)
        m->with.audio.duck(kDuckSafetySeconds);
    if (take->destination == TakeDestination::composer) {
        m->pill.card().setDictatingFollowUp(true);
        take->earlyPill = false;
    } else {
        // A pill shown at the press is already running, so only its hands-free look is set again,
        // which a promotion may have changed. Without one the pill is reset here and shown further
        // down.
        if (take->earlyPill)
            m->pill.setHandsFree(handsFree);
        else
            m->pill.reset(handsFree);
        m->pill.capsule().setMicSymbol(m->with.audio.micSymbol ? m->with.audio.micSymbol(m->recorder.activeUID())
                                                               : MicMenu::genericSymbol());
        if (take->destination == TakeDestination::cursor)
            announceStyleIfSwitched();
        if (handsFree && m_tips)
            m_tips->emitTip(TipEvent::handsFreeUsed(!take->fromBar));
        if (!take->earlyPill)
            showPill();
        if (m_tips) {
            // The hold tip is scheduled for held takes only and ended by a promotion, a finish or
            // a cancel.
            if (!handsFree)
                m_tips->scheduleHoldTip();
            m_tips->emitTip(TipEvent::takeStarted(handsFree && take->fromBar));
        }
        take->earlyPill = false;
    }
    m->pill.capsule().countdownLead = kCountdownLead;
    // Comes before the watcher because it also makes the gate of a hands-free take, which the
    // watcher's updateGate calls ask about.
    startStreamingUpload(take, handsFree);
    startWatcher(take);
}

void DictationSession::announceStyleIfSwitched()
{
    // Without a current take or its meta there is no category, and the announcement is given none.
    const std::optional<StyleCategory> category = m_current && m_current->meta
        ? std::optional(m_current->meta->styleCategory)
        : std::nullopt;
    m->style.announceIfSwitched(category, m->preferences.formatting, m->preferences.styles);
}

// MARK: the streamed upload

void DictationSession::startStreamingUpload(const std::shared_ptr<Take>& take, bool handsFree)
{
    endGate(); // a gate of an earlier take goes, and with it a loop of that take still feeding it
    if (take->destination == TakeDestination::composer)
        return;
    // Practice takes drain and drive the gate but send nothing. The first slice carries the
    // typing context's keywords, as the final request does.
    if (take->destination == TakeDestination::cursor && m->with.audio.makeUploader)
        take->uploader = m->with.audio.makeUploader(take->context ? take->context->terms : QStringList(), take->meta);
    // Made before the loop starts, so that the loop's first wait already has the length for a
    // gated take.
    if (handsFree)
        startGate(take, false);
    m_tasks.add(uploadLoop(take, take->upload, m_life));
}

// Drains the recorder in turns and sends the samples on, straight or through the speech gate.
// `token` ends with the take's upload and `life` with the session; both are checked after each
// await, before any member is touched.
QCoro::Task<void> DictationSession::uploadLoop(std::shared_ptr<Take> take, CancelToken token, CancelToken life)
{
    Clock& clock = Clock::shared();
    HandoffCadence cadence(clock.monotonicMs());
    while (!token.isCancelled()) {
        // Asked anew on each turn, because a promotion can bring a gate in the middle of the take.
        const bool gating = m->gated && m->gated->runner;
        co_await sleepUnlessCancelled(HandoffCadence::waitMs(gating), token);
        // Returns before draining, so a loop whose upload was cancelled takes no more samples from
        // the recorder.
        if (life.isCancelled() || token.isCancelled())
            co_return;
        QByteArray chunk = m->recorder.drainNewSamples();
        // Counts everything drained, while streamedBytes counts only what passed without a gate.
        // After 32000 ungated bytes and a promotion, a chunk of 3200 makes 35200 drained and
        // leaves 32000 streamed.
        take->drainedBytes += chunk.size();
        if (!m->gated || !m->gated->runner) {
            take->streamedBytes += chunk.size();
            // A practice take has no uploader: its samples are drained and counted, then dropped.
            if (!chunk.isEmpty() && take->uploader)
                take->uploader->send(std::move(chunk));
            continue;
        }
        // This copy keeps the runner alive through the await even if the gate is ended meanwhile,
        // and serves afterwards to tell whether the gate is still the same one.
        const std::shared_ptr<SpeechGateRunner> runner = m->gated->runner;
        const qsizetype handed = qsizetype(m->gated->handed);
        const double now = clock.uptimeSeconds();
        std::optional<SpeechGateRunner::Fed> fed;
        try {
            fed = co_await runner->feed(std::move(chunk), now, handed, token);
        } catch (const Cancelled&) {
            co_return;
        }
        // The take may have ended, or a newer take's gate replaced this one, while the gate ran.
        if (life.isCancelled() || token.isCancelled() || !m->gated || m->gated->runner != runner)
            co_return;
        // The runner works apart from the session's gate, so its result is stored back here;
        // updateGate below then judges the state that includes this chunk.
        m->gated->gate = std::move(fed->gate);
        // `handed` moves only when a hand-off is due. With 6400 handed and 3200 fresh but none
        // due, it stays at 6400 and the next feed is asked from there again; when due it becomes
        // 9600.
        if (cadence.handOffDue(clock.monotonicMs())) {
            m->gated->handed += fed->fresh.size();
            if (!fed->fresh.isEmpty() && take->uploader)
                take->uploader->send(std::move(fed->fresh));
        }
        // False means that the take was finished or cancelled in the call, which also emptied
        // m->gated, so the loop must not go round again.
        if (!updateGate(take))
            co_return;
    }
}

// MARK: the speech gate

void DictationSession::startGate(const std::shared_ptr<Take>& take, bool speaking)
{
    // Composer takes are not streamed and have no upload loop to feed a gate.
    if (!take || take->destination == TakeDestination::composer)
        return;
    std::shared_ptr<VoiceDetector> detector;
    if (m->with.audio.voiceDetectors) {
        // take may come back empty when no detector is ready. The next one is prepared either way,
        // so a miss now need not repeat.
        detector = m->with.audio.voiceDetectors->take();
        m->with.audio.voiceDetectors->prepare(); // the next take's
    }
    if (!detector) {
        m_log.notice("speech gate off: no voice detector ready, take runs ungated");
        return;
    }
    // A detector that fails later scores every hop as voice: the rest of the take passes whole
    // and is never cancelled for want of speech.
    SpeechGate gate(std::move(detector), Clock::shared().uptimeSeconds(), speaking);
    // The runner is given the gate before it is moved into `gated` below; the other way round it
    // would get an emptied one.
    auto runner = std::make_shared<SpeechGateRunner>(gate);
    GatedAudio gated;
    // The callback shares ownership of the runner, so it still works after finishRecording has
    // moved the gated audio out of the session.
    gated.finish = [runner](QByteArray lastSlice, double now, CancelToken token) {
        return runner->finish(std::move(lastSlice), now, std::move(token));
    };
    // What went out before there was a gate: 0 for a take that starts hands-free, and more for one
    // promoted midway.
    gated.prefixBytes = take->streamedBytes;
    gated.runner = std::move(runner);
    gated.gate = std::move(gate);
    m->gated = std::move(gated);
    m_log.notice("speech gate on (", speaking ? "promoted mid-take" : "hands-free", ")");
}

// Lets the gate judge the current hands-free take; true means that the take goes on. Both the
// upload loop and the recording watch call it, so a call for an older take, or after the take has
// ended, has to pass without effect.
bool DictationSession::updateGate(const std::shared_ptr<Take>& take)
{
    if (!m->gated || !m->gated->runner || m_current != take || m_phase != Phase::recordingHandsFree)
        return true;
    // Refers into m->gated, which cancelRecording and finishRecording both empty. It may be read
    // for the reason text, which is built before the call, but not afterwards.
    const SpeechGate::Policy& policy = m->gated->gate.policy();
    const std::optional<SpeechNudge> nudge = m->gated->gate.tick(Clock::shared().uptimeSeconds());
    // The two endings differ: no speech throws the take away with a message, while a long silence
    // after speech finishes it and keeps the text.
    if (nudge && nudge->kind() == SpeechNudge::Kind::noSpeech) {
        cancelRecording(QStringLiteral("no speech for %1 s").arg(qint64(policy.noSpeechSeconds)),
                        PillMessage::noSpeech);
        return false;
    }
    if (nudge && nudge->kind() == SpeechNudge::Kind::autoFinish) {
        // Set before finishRecording, which passes the take on to the hand-off.
        take->autoFinished = true;
        finishRecording(QStringLiteral("%1 s without speech").arg(qint64(policy.autoFinishSeconds)));
        return false;
    }
    if (m->pill.capsule().nudge() != nudge)
        m->pill.capsule().setNudge(nudge);
    const bool quiet = m->gated->gate.isQuiet();
    if (m->pill.capsule().gateQuiet() != quiet)
        m->pill.capsule().setGateQuiet(quiet);
    return true;
}

// Also clears what the gate had put on the pill, and may be called without a gate: finishRecording
// moves the gate out first and then needs only the clearing.
void DictationSession::endGate()
{
    m->gated.reset();
    m->pill.capsule().setNudge(std::nullopt);
    m->pill.capsule().setGateQuiet(false);
}

// MARK: the recording watch

void DictationSession::startWatcher(const std::shared_ptr<Take>& take)
{
    // For a composer take the microphone control is told not to watch and gets no input name, but
    // the recording watch runs for it too.
    const bool watched = take->destination != TakeDestination::composer;
    m->microphone.beginTake(watched, watched ? m->recorder.inputName() : std::nullopt);
    m->watch.watch(take);
}

void DictationSession::stopWatcher() { m->watch.stop(); }

// MARK: start failures

void DictationSession::startFailed(const std::shared_ptr<Take>& take, const RecorderError& error)
{
    noteRecording("start failed");
    // A failed start leaves its ticket live, so it is withdrawn even when the take is no longer
    // current.
    captureLine().withdraw(take->captureTicket);
    // A take abandoned during the start was settled then; going on would raise a message over
    // whatever came after it.
    if (m_current != take)
        return;
    resetPractice(take);
    settle(take);
    switch (error.code) {
    case RecorderError::Code::noInputDevice: m->messages.raise(PillMessage::micNotFound); break;
    case RecorderError::Code::startTimedOut: m->messages.raise(PillMessage::micNotResponding); break;
    default: m->messages.raise(PillMessage::micWontStart); break;
    }
}

// MARK: finishing and cancelling

void DictationSession::finishRecording(const QString& reason)
{
    // Makes a second finish harmless: the pill, the key and the gate can each ask, and the first
    // one has already changed the phase and emptied m_current.
    if ((m_phase != Phase::recordingHold && m_phase != Phase::recordingHandsFree) || !m_current)
        return;
    const bool wasHandsFree = m_phase == Phase::recordingHandsFree;
    m_log.notice("finishing take (", reason, ") — was ", wasHandsFree ? "hands-free" : "hold");
    m->gestures.cancelReleaseGrace();
    if (m->with.audio.restoreDucking)
        m->with.audio.restoreDucking();
    // The take leaves m_current here and joins m_inFlight below, so it is not in both when other
    // code looks.
    const std::shared_ptr<Take> take = std::exchange(m_current, nullptr);
    // makeTake measures the pause before the next take from this moment.
    take->keyUpMs = Clock::shared().monotonicMs();
    if (m_tips)
        m_tips->endHoldTip();
    take->handsFree = wasHandsFree;
    m_inFlight.push_back(take);
    publishCanCancelTakes();
    setPhase(Phase::transcribing);
    m->hotkey.setShouldInterceptEscape(false);
    m->pill.capsule().setRemainingSeconds(std::nullopt);
    stopWatcher();
    m->microphone.endLevelMonitor();
    m->microphone.dismissMenu();
    m->messages.takeEnded();
    // The recorder ends the capture on its own queue while the pill lays out its next look, the
    // heaviest work of the key-up's moment: the hand-off waits for the two side by side.
    const double stoppedAt = Clock::shared().uptimeSeconds();
    m->handOff.stop(take);
    if (take->destination == TakeDestination::composer) {
        m->pill.card().setDictatingFollowUp(false);
        m->pill.card().setTranscribingFollowUp(true);
    } else {
        m->pill.setPhase(PillPhase::processing());
    }
    // Only a held take with a known key has a release grace to report; the others pass none.
    std::optional<std::pair<QString, qint64>> grace;
    if (!take->handsFree && take->key)
        grace.emplace(*take->key, take->graceMs);
    // Moved out before endGate, which would otherwise destroy the gate that the hand-off still
    // needs for its last slice.
    std::optional<GatedAudio> gated = std::exchange(m->gated, std::nullopt); // the gate ends with the recording
    endGate();
    // Ends only the loop. The uploader stays on the take, unlike in cancelRecording, because what
    // it has received is still wanted.
    take->upload.cancel();
    m->handOff.handOff(take, std::move(gated), stoppedAt, std::move(grace));
}

QCoro::Task<void> DictationSession::quit()
{
    // A second call returns at once and does not wait for the first to finish.
    if (m_quitting)
        co_return;
    m_quitting = true;
    m->hotkey.setShouldInterceptArrows(false);
    // A recording is finished so that its audio can be filed.
    if (m_phase == Phase::recordingHold || m_phase == Phase::recordingHandsFree)
        finishRecording(QStringLiteral("the application quits"));
    else if (m_phase == Phase::starting)
        cancelRecording(QStringLiteral("the application quits")); // nothing was recorded yet
    // The recorder's stops end in moments; one that does not within the bound loses its take.
    const CancelToken limit = m_life.child();
    Clock& clock = Clock::shared();
    // The timer ends the wait by cancelling `limit`, a child of the session's life, so the end of
    // the session stops the wait too.
    const Clock::TimerId timer = clock.startTimer(kQuitStopMs, [limit] { limit.cancel(); });
    co_await m->handOff.waitForStops(limit);
    // The wait usually ends before the timer does. Only the local clock is used here, because the
    // check for the session's end comes next.
    clock.cancelTimer(timer);
    if (m_life.isCancelled())
        co_return;
    std::vector<Handoff> unsent = m->handOff.takeUnsent();
    m_log.notice("quitting: filing ", qint64(unsent.size()), " stopped recording(s) and the takes in delivery");
    m->with.delivery->fileAtQuit(std::move(unsent));
}

void DictationSession::cancelRecording(const QString& reason, std::optional<PillMessage> message)
{
    // Takes already in flight are not this method's business; cancelTakes handles those.
    if (m_phase == Phase::idle || m_phase == Phase::transcribing)
        return;
    // Nothing has been recorded or ducked yet, so giving up the ticket and the pill is enough.
    if (m_phase == Phase::starting) {
        m_log.notice("cancelling take before it started (", reason, ")");
        abandonStart();
        return;
    }
    const std::shared_ptr<Take> take = m_current;
    if (!take)
        return;
    m_log.notice("cancelling take (", reason, ")");
    m->gestures.cancelReleaseGrace();
    if (m_tips)
        m_tips->endHoldTip();
    if (m->with.audio.restoreDucking)
        m->with.audio.restoreDucking();
    stopWatcher();
    m->microphone.endLevelMonitor();
    m->microphone.dismissMenu();
    m->messages.takeEnded();
    // The loop is cancelled before the uploader is discarded and released: when it resumes, it
    // sees the token and sends nothing more.
    take->upload.cancel();
    if (take->uploader)
        take->uploader->discard(); // nothing of a thrown-away take is transcribed
    take->uploader.reset();
    endGate();
    // Called directly because takeStarted took the capture over from its ticket, and withdrawing
    // that would no longer close it.
    m->recorder.cancel();
    m->hotkey.setShouldInterceptEscape(false);
    // Hang reports must not claim a recording that was thrown away is still running.
    noteRecording("stopped");
    settle(take);
    // settle leaves a recording phase alone, so the phase changes here. releaseSurface at the end
    // relies on it, as it returns early while a take is recording.
    phaseAfterTake();
    resetPractice(take);
    if (take->destination == TakeDestination::composer) {
        m->pill.card().setDictatingFollowUp(false);
        return;
    }
    // A message that was raised has the pill now. Without one, or when raise refuses it, the pill
    // is released as after any other take.
    if (!message || !m->messages.raise(*message))
        releaseSurface();
}

void DictationSession::resetPractice(const std::shared_ptr<Take>& take)
{
    if (take && take->destination == TakeDestination::practice && m->with.walkthrough.resetPractice)
        m->with.walkthrough.resetPractice();
}

// MARK: messages

bool DictationSession::anyDelivering() const
{
    // False with nothing in flight. A take stops counting once its paste has begun, even though it
    // stays listed until it is settled.
    return std::any_of(m_inFlight.begin(), m_inFlight.end(),
                       [](const auto& t) { return !t->pasteStarted && !t->cancelled; });
}

} // namespace vq
