#include "dictation/DictationSession.h"

#include "audio/AudioUploader.h"
#include "audio/MicrophoneSelection.h"
#include "audio/SpeechGateRunner.h"
#include "audio/VoiceDetector.h"
#include "audio/WavFile.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "delivery/SessionDeliveryHost.h"
#include "dictation/AccessibilityPermission.h"
#include "dictation/HandoffCadence.h"
#include "dictation/PressLatency.h"
#include "dictation/TakeWatcher.h"
#include "pill/BarState.h"
#include "pill/CapsuleState.h"
#include "pill/CardState.h"
#include "pill/MessageState.h"
#include "pill/MicMenuState.h"
#include "platform/Pasteboard.h"
#include "style/DictationLanguage.h"

#include <QPointer>

#include <algorithm>

namespace vq {

namespace {

// Waits for `event`; a cancel of `token` ends the wait early (the caller looks at its token).
QCoro::Task<void> waitUnlessCancelled(AsyncEvent event, CancelToken token)
{
    try {
        co_await event.wait(token);
    } catch (const Cancelled&) { }
}

// The recorder's start; a cancel of `life` answers as a failed start (the caller looks at its token).
QCoro::Task<std::optional<RecorderError>> startUnlessCancelled(TakeRecorder* recorder, AudioRecorder::Ladder ladder,
                                                               CancelToken life)
{
    std::optional<RecorderError> error = RecorderError::captureFailed();
    if (life.isCancelled())
        co_return error;
    try {
        error = co_await recorder->start(std::move(ladder), life);
    } catch (const Cancelled&) { }
    co_return error;
}

} // namespace

AudioRecorder::Ladder DictationSession::defaultLadder() { return {std::nullopt}; }

// The request metadata of one take, once read.
struct DictationSession::MetaRead {
    AsyncEvent done;
    std::optional<DictationMeta> meta;
    std::optional<ContextSnapshot::Capture> context;
    int selectedWords = 0;
};

// One recorder stop: its result once it is there.
struct DictationSession::Stop {
    AsyncEvent done;
    AudioRecorder::Take result;
};

DictationSession::DictationSession(Collaborators collaborators)
    : m_with(std::move(collaborators))
    , m_hotkey(m_with.source)
    , m_recorder(*m_with.recorder)
    , m_preferences(m_with.preferences.now ? m_with.preferences.now() : SessionPreferences())
    , m_gestures(*this, *m_with.defaults, m_with.gracePin, m_life, m_logger)
    , m_messages(*this, m_pill, *m_with.account, m_with.pasteboard, m_with.probeService, m_life, m_logger)
    , m_microphone(
          m_pill, m_messages, [this] { return m_phase; }, m_with.microphones, m_with.micSymbol, m_logger)
    , m_transforms(*this, m_with.transforms, m_life)
{ }

DictationSession::~DictationSession()
{
    // Tasks still suspended end at their next await without touching the session.
    m_life.cancel();
    // The tap may outlive the session: it must not keep the arrows from the person.
    m_hotkey.setShouldInterceptArrows(false);
    if (m_watchTask)
        m_watchTask->cancel();
}

CaptureLine& DictationSession::captureLine()
{
    if (!m_captureLine) {
        TakeRecorder* recorder = &m_recorder;
        m_captureLine.emplace([recorder, life = m_life] {
            if (!life.isCancelled())
                recorder->cancel();
        });
    }
    return *m_captureLine;
}

// MARK: wiring

void DictationSession::start()
{
    const QPointer<DictationSession> self(this);
    connect(&m_hotkey, &HotkeyMonitor::eventRecognised, this, &DictationSession::handle);
    if (m_with.breadcrumb)
        connect(&m_hotkey, &HotkeyMonitor::noted, this, m_with.breadcrumb);

    // The pill's controls.
    connect(&m_pill, &PillState::confirmRequested, this, [this] { finishRecording(QStringLiteral("pill ✓")); });
    connect(&m_pill, &PillState::cancelRequested, this, [this] { cancelRecording(QStringLiteral("pill ✕")); });
    connect(&m_pill, &PillState::cancelTakesRequested, this, &DictationSession::cancelTakes);
    connect(&m_pill.micMenu(), &MicMenuState::dismissMicMenuRequested, this, &DictationSession::dismissMicrophoneMenu);
    connect(&m_pill.micMenu(), &MicMenuState::pickMicrophoneRequested, this, &DictationSession::openMicrophoneMenu);
    connect(&m_pill.micMenu(), &MicMenuState::chooseMicrophoneRequested, this, &DictationSession::chooseMicrophone);
    connect(&m_pill.message(), &MessageState::messageActionRequested, this, &DictationSession::performMessageAction);
    connect(&m_pill.message(), &MessageState::dismissMessageRequested, this, &DictationSession::dismissMessage);
    connect(&m_pill, &PillState::surfaceTaken, this, &DictationSession::messageReplaced);
    // The bar's paste again and transforms.
    m_pill.bar().onBarPaste = [this](int count, int offset) {
        if (!RecentTakes::pasteText(m_with.delivery->recentItems(), count, offset))
            return false;
        pasteRecent(count, offset);
        return true;
    };
    connect(&m_pill.bar(), &BarState::barTransformRequested, this, &DictationSession::barTransform);
    // The bar's dictate button always toggles hands-free; a take it starts is marked as the bar's.
    connect(&m_pill.bar(), &BarState::barDictateRequested, this, [this] {
        if (!isRecording(m_phase))
            m_gestures.setNextTakeFromBar(true);
        handle(HotkeyEvent::of(HotkeyEvent::Kind::handsFreeToggle));
    });
    // Proofreading findings: their actions, the arrows taken only while findings show, and a
    // dismissal that ends a transform still waiting for the service.
    connect(&m_pill.card(), &CardState::replaceSelectionRequested, this, [this] { m_transforms.replaceSelection(); });
    connect(&m_pill.card(), &CardState::copyCorrectionRequested, this, [this] {
        if (const std::optional<QString> correction = m_pill.card().correction())
            m_transforms.copyCorrection(*correction, true);
    });
    connect(&m_pill, &PillState::dismissCoachingRequested, this, &DictationSession::dismissCoaching);
    connect(&m_pill.card(), &CardState::dismissTipRequested, this, &DictationSession::dismissCoaching);
    connect(&m_pill.card(), &CardState::dictateFollowUpRequested, this, &DictationSession::toggleComposerDictation);
    // The arrows step through a card's findings only while the pointer rests on it and no composer
    // takes the keys: the grab takes them from every application, so any other state gives them back.
    const auto arrows = [this] {
        const bool take = m_pill.phase().is(PillPhase::Kind::tip) && m_pill.isPointerOver() &&
            !m_pill.card().isChatting() && !m_pill.card().composerFocused();
        if (take != m_hotkey.shouldInterceptArrows())
            m_hotkey.setShouldInterceptArrows(take);
    };
    connect(&m_pill, &PillState::phaseChanged, this, arrows);
    connect(&m_pill, &PillState::isPointerOverChanged, this, arrows);
    connect(&m_pill.card(), &CardState::isChattingChanged, this, arrows);
    connect(&m_pill.card(), &CardState::composerFocusedChanged, this, arrows);
    m_with.delivery->attach(std::make_shared<SessionDeliveryHost>(*this));

    m_microphone.start(m_recorder, m_life);
    // A hands-free take gets a warm detector without waiting for one.
    if (m_with.voiceDetectors)
        m_with.voiceDetectors->prepare();

    m_with.account->onSignedInChanged([self](bool signedIn) {
        if (!self || !signedIn)
            return;
        self->signal(MessageSignal::signedIn);
        // A message waiting for the service may look for it again now that someone is signed in.
        if (self->messages().active())
            self->m_messages.project();
    });

    if (m_with.preferences.now)
        m_preferences = m_with.preferences.now();
    applyBindings();
    if (m_with.preferences.follow)
        m_with.preferences.follow(this,
                                  [this](SessionPreferences preferences) { setPreferences(std::move(preferences)); });
    installTapWhenPermitted();
}

void DictationSession::setPreferences(SessionPreferences preferences)
{
    m_preferences = std::move(preferences);
    applyBindings();
}

void DictationSession::applyBindings() { m_hotkey.setBindings(m_preferences.bindings); }

void DictationSession::installTapWhenPermitted()
{
    AccessibilityPermission& permission = AccessibilityPermission::shared();
    disconnect(m_tapInstall);
    if (!permission.hasAnswered()) {
        // The desktop answers asynchronously; the rule below needs its answer, not the default.
        m_tapInstall = connect(&permission, &AccessibilityPermission::answered, this,
                               &DictationSession::installTapWhenPermitted, Qt::SingleShotConnection);
        return;
    }
    if (permission.isGranted() && m_hotkey.start())
        return;
    m_logger.info("Event tap unavailable; waiting for Accessibility grant");
    m_tapInstall = connect(&permission, &AccessibilityPermission::isGrantedChanged, this, [this](bool granted) {
        if (!granted || !m_hotkey.start())
            return; // a failed start waits for the next grant
        m_logger.info("Accessibility granted; event tap installed");
        disconnect(m_tapInstall);
    });
}

void DictationSession::setPhase(Phase phase) { m_phase = phase; }

void DictationSession::phaseAfterTake() { setPhase(m_inFlight.empty() ? Phase::idle : Phase::transcribing); }

void DictationSession::noteRecording(const char* state)
{
    if (m_with.breadcrumb)
        m_with.breadcrumb(QStringLiteral("recording"), QString::fromLatin1(state));
}

// MARK: hotkey events

void DictationSession::handle(const HotkeyMonitor::Event& event)
{
    if (event.kind == HotkeyMonitor::Event::Kind::dictateDown)
        PressLatency::mark(PressLatency::mainThread);
    const bool dictateKey = event.kind == HotkeyMonitor::Event::Kind::dictateDown ||
        event.kind == HotkeyMonitor::Event::Kind::dictateUp || event.kind == HotkeyMonitor::Event::Kind::dictateResync;
    if (dictateKey && m_with.testingKey && m_with.testingKey()) {
        if (m_with.keyHeld)
            m_with.keyHeld(event.kind != HotkeyMonitor::Event::Kind::dictateUp);
        return;
    }
    const bool startsTakes = dictateKey || event.kind == HotkeyMonitor::Event::Kind::handsFreeToggle;
    if (startsTakes && m_phase == Phase::idle && m_with.testingMicrophone && m_with.testingMicrophone())
        return;
    m_gestures.route(event);
}

void DictationSession::barTransform(Transform transform)
{
    if (const std::optional<BarSheet> sheet = m_pill.bar().barModel().sheet)
        m_pill.bar().toggleBarSheet(*sheet);
    // As the transform's own shortcut does.
    if (const std::optional<TransformKind> kind = Transforms::kindOf(transform))
        m_gestures.route(HotkeyEvent::transform(*kind));
    else
        m_gestures.route(HotkeyEvent::of(HotkeyEvent::Kind::proofread));
}

bool DictationSession::micMenuOpen() const { return m_pill.micMenu().micMenuOpen(); }

std::optional<QString> DictationSession::micMenuHovered() const { return m_pill.micMenu().micMenuHovered(); }

void DictationSession::pasteRecent(qint64 count, qint64 offset) { m_with.delivery->pasteRecent(count, offset); }

void DictationSession::emitTip(const TipEvent& event)
{
    if (m_tips)
        m_tips->emitTip(event);
}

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
        if (!m_pill.phase().isCard())
            return;
        if (!m_pill.card().isChatting())
            m_pill.card().openChat();
        beginRecording(TakeTrigger::handsFree, TakeDestination::composer);
        return;
    }
}

void DictationSession::dismissCoaching()
{
    m_transforms.dismiss();
    const PillPhase& shown = m_pill.phase();
    if (shown.is(PillPhase::Kind::coaching) || shown.is(PillPhase::Kind::coachClear) || shown.is(PillPhase::Kind::tip))
        hidePill();
}

PillMessage DictationSession::updateMessage() const
{
    return m_with.updateMessage ? m_with.updateMessage() : PillMessage(PillMessage::updating);
}

void DictationSession::enterHandsFree()
{
    setPhase(Phase::recordingHandsFree);
    startGate(m_current, true);
    m_pill.setHandsFree(true);
    if (m_tips) {
        m_tips->endHoldTip();
        m_tips->emitTip(TipEvent::handsFreeUsed(true));
    }
}

void DictationSession::toggleTranslation()
{
    if (!SpokenLanguages::other(m_preferences.preferredLanguages)) {
        // The message would cover what the pill shows after a take.
        using Kind = PillPhase::Kind;
        const PillPhase& pill = m_pill.phase();
        const bool busy = m_pill.isSessionShown() && !pill.is(Kind::idle) && !pill.is(Kind::recording) &&
            !pill.is(Kind::celebrating);
        if (!busy)
            raise(PillMessage::translateUnavailable);
        return;
    }
    if (!m_with.preferences.setTranslateEnabled)
        return;
    const bool on = !m_preferences.translateEnabled;
    m_with.preferences.setTranslateEnabled(on);
    if (m_tips)
        m_tips->emitTip(TipEvent::translateSwitched(on, false));
}

void DictationSession::abandonStart()
{
    const std::shared_ptr<Take> take = m_current;
    if (!take) {
        phaseAfterTake();
        return;
    }
    captureLine().withdraw(take->captureTicket);
    settle(take);
    phaseAfterTake();
    resetPractice(take);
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
    if (const std::shared_ptr<Take> last = m_lastCursorTake) {
        if (!last->isDone())
            take->previous = last;
        const bool sameApp = take->app && last->app && *take->app == *last->app;
        const bool soonAfter = last->keyUpMs && take->keyDownMs - *last->keyUpMs >= 0 &&
            take->keyDownMs - *last->keyUpMs <= kContinueWithinMs;
        if (take->formatting && last->formatting && sameApp && (!last->isDone() || soonAfter)) {
            take->continuesPrevious = true;
            take->previous = last;
            // A paste already under way keeps its text: the continuation joins onto what landed.
            if (!last->isDone() && !last->pasteStarted)
                last->stripFinalStop = true;
            m_logger.notice("take continues the previous one (", last->isDone() ? "pasted" : "in flight", ")");
        }
    }
    m_lastCursorTake = take;
    return take;
}

void DictationSession::settle(const std::shared_ptr<Take>& take)
{
    if (!take)
        return;
    if (m_current == take)
        m_current.reset();
    const bool pastedNothing = !take->pasted || take->pasted->isEmpty();
    if (pastedNothing && take->continuesPrevious && take->previous && !take->previous->isDone())
        take->previous->stripFinalStop = false; // its sentence is not continued after all
    std::erase(m_inFlight, take);
    publishCanCancelTakes();
    take->finish();
    if (m_phase == Phase::transcribing && m_inFlight.empty())
        setPhase(Phase::idle);
}

void DictationSession::publishCanCancelTakes()
{
    const bool can = !m_inFlight.empty() && std::all_of(m_inFlight.begin(), m_inFlight.end(), [](const auto& t) {
        return t->destination == TakeDestination::cursor;
    });
    if (can != m_canCancelTakes) {
        m_canCancelTakes = can;
        m_pill.setCanCancelTakes(can);
    }
}

void DictationSession::releaseSurface()
{
    if (m_phase != Phase::idle && m_phase != Phase::transcribing)
        return;
    if (!m_inFlight.empty()) {
        setPhase(Phase::transcribing);
        m_pill.setPhase(PillPhase::processing());
        showPill();
        return;
    }
    if (!m_tips || m_tips->coachInFlight() < 1) {
        hidePill();
        phaseAfterTake();
        presentTipsIfReady();
        return;
    }
    // The coach is still at work on a take: its indicator holds the pill until the answer.
    setPhase(Phase::idle);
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
    m_pill.setSessionShown(true);
}

void DictationSession::hidePill()
{
    m_pill.setSessionShown(false);
    m_pill.setPhase(PillPhase::idle());
}

bool DictationSession::canOverlap() const
{
    return std::all_of(m_inFlight.begin(), m_inFlight.end(),
                       [](const auto& t) { return t->destination == TakeDestination::cursor; });
}

bool DictationSession::ownsSurface(const std::shared_ptr<Take>& take) const
{
    return (m_phase == Phase::idle || m_phase == Phase::transcribing) && m_inFlight.size() == 1 &&
        m_inFlight.front() == take;
}

void DictationSession::cancelTakes()
{
    if (m_phase != Phase::idle && m_phase != Phase::transcribing)
        return;
    std::vector<std::shared_ptr<Take>> picked;
    for (const auto& take : m_inFlight)
        if (take->destination == TakeDestination::cursor && !take->pasteStarted && !take->cancelled)
            picked.push_back(take);
    if (picked.empty())
        return;
    m_logger.notice("cancelling ", qint64(picked.size()), " take(s) in flight (status ✕)");
    for (const auto& take : picked) {
        take->cancelled = true;
        take->delivery.cancel();
        take->upload.cancel();
        settle(take);
    }
    if (m_lastCursorTake && m_lastCursorTake->cancelled)
        m_lastCursorTake.reset();
    releaseSurface();
}

// MARK: take start

void DictationSession::beginRecording(TakeTrigger trigger, std::optional<TakeDestination> destination)
{
    PressLatency::mark(PressLatency::beginRecording);
    if (m_quitting)
        return;
    std::optional<QString> practiceStep;
    if (!destination) {
        destination = m_pill.phase().isCard() && m_pill.card().composerFocused() ? TakeDestination::composer
                                                                                 : TakeDestination::cursor;
        if (*destination == TakeDestination::cursor && m_with.practiceStep) {
            practiceStep = m_with.practiceStep();
            if (practiceStep)
                destination = TakeDestination::practice;
        }
    }
    if (!m_with.account->isSignedIn()) {
        m_with.account->personActed();
        raise(PillMessage::signInToDictate);
        return;
    }
    if (!m_with.account->aiConsented()) {
        m_logger.notice("no consent to the AI providers — not recording; asking");
        m_with.account->askConsent();
        return;
    }
    if (m_dailyLimit) {
        if (Clock::shared().wallMs() < m_dailyLimit->until.toMSecsSinceEpoch()) {
            m_logger.notice("daily limit holds — not recording");
            raiseDailyLimit(*m_dailyLimit);
            return;
        }
        m_dailyLimit.reset();
    }
    m_gestures.takePromotion(); // a promotion asked for during an earlier start is not this take's

    const std::optional<RunningApp> front = m_with.frontApplication ? m_with.frontApplication() : std::nullopt;
    const std::optional<QString> appId = front ? std::optional(front->id) : std::nullopt;
    const bool formatting = m_preferences.formatting != FormattingLevel::off;
    const std::shared_ptr<Take> take = makeTake(*destination, practiceStep, appId, formatting);
    if (practiceStep && m_with.practiceDidStart)
        m_with.practiceDidStart(*practiceStep, trigger == TakeTrigger::handsFree);
    if (trigger == TakeTrigger::hold)
        take->key = m_gestures.lastPressedKey();
    take->trigger = trigger;
    take->captureTicket = captureLine().issueTicket();
    take->targetApp = appId;
    take->target = front;
    take->fromBar = m_gestures.takeFromBar() && trigger == TakeTrigger::handsFree;
    m_current = take;
    setPhase(Phase::starting);

    const AudioRecorder::Ladder ladder = m_with.ladder ? m_with.ladder() : defaultLadder();
    // The pill comes at the press when the microphone is allowed already: the press feels immediate.
    take->earlyPill = *destination != TakeDestination::composer && m_recorder.isAuthorised();
    if (take->earlyPill) {
        m_pill.reset(trigger == TakeTrigger::handsFree);
        showPill();
    }
    if (m_with.cancelCorrections)
        m_with.cancelCorrections();
    // The field's text is read only for takes typed at the cursor, and only when the person allows
    // it; its selected words are counted only for the tip that needs them.
    const bool atCursor = *destination == TakeDestination::cursor;
    const MetaInputs inputs{formatting, atCursor && m_preferences.contextAccuracy,
                            atCursor && m_preferences.countSelectedWords};
    auto meta = std::make_shared<MetaRead>();
    m_tasks.add(readMeta(meta, front, inputs, m_life));
    m_tasks.add(startTask(take, ladder, m_lastStop, meta, m_life));
}

QCoro::Task<void> DictationSession::readMeta(std::shared_ptr<MetaRead> read, std::optional<RunningApp> app,
                                             MetaInputs inputs, CancelToken life)
{
    // The answer lands in `read` for the start task; the session is touched only while it lives.
    try {
        if (m_with.readMeta)
            read->meta = co_await m_with.readMeta(app, inputs.formatting, life);
        if (!life.isCancelled() && inputs.captureContext && m_with.readContext)
            read->context = co_await m_with.readContext(app, life);
        if (!life.isCancelled() && inputs.countSelectedWords && m_with.readSelectedWords)
            read->selectedWords = co_await m_with.readSelectedWords(app, life);
    } catch (const Cancelled&) {
        co_return; // the session is going, and the start task with it
    }
    read->done.set();
}

QCoro::Task<void> DictationSession::startTask(std::shared_ptr<Take> take, AudioRecorder::Ladder ladder,
                                              std::shared_ptr<Stop> previousStop, std::shared_ptr<MetaRead> meta,
                                              CancelToken life)
{
    const bool granted = co_await m_recorder.requestAccess();
    if (life.isCancelled())
        co_return;
    if (!granted) {
        captureLine().withdraw(take->captureTicket);
        if (m_current == take) {
            resetPractice(take);
            settle(take);
        }
        raise(PillMessage::micDenied);
        co_return;
    }
    if (m_phase != Phase::starting || m_current != take) {
        captureLine().withdraw(take->captureTicket);
        co_return;
    }
    noteRecording("starting");

    CaptureLine::After after;
    if (previousStop)
        after = [stopped = previousStop->done, life] { return waitUnlessCancelled(stopped, life); };
    TakeRecorder* recorder = &m_recorder;
    auto start = [recorder, ladder, life]() { return startUnlessCancelled(recorder, ladder, life); };
    const Result<bool, RecorderError> opened = co_await captureLine().open(take->captureTicket, after, start, life);
    if (life.isCancelled())
        co_return;
    if (!opened) {
        startFailed(take, opened.error());
        co_return;
    }
    noteRecording("on");
    PressLatency::mark(PressLatency::captureRunning);
    co_await waitUnlessCancelled(meta->done, life);
    if (life.isCancelled())
        co_return;
    take->meta = meta->meta;
    take->context = meta->context;
    take->selectedWords = meta->selectedWords;
    PressLatency::mark(PressLatency::contextSnapshot);
    if (*opened && m_phase == Phase::starting && m_current == take)
        takeStarted(take);
    else
        captureLine().withdraw(take->captureTicket);
}

void DictationSession::takeStarted(const std::shared_ptr<Take>& take)
{
    captureLine().takeOver(take->captureTicket);
    const TakeTrigger effective = m_gestures.takePromotion() ? TakeTrigger::handsFree : take->trigger;
    const bool handsFree = effective == TakeTrigger::handsFree;
    setPhase(handsFree ? Phase::recordingHandsFree : Phase::recordingHold);
    m_logger.notice("take started — ", handsFree ? "hands-free" : "hold");
    m_hotkey.setShouldInterceptEscape(true);
    if (m_preferences.duckOtherAudio && m_with.duck)
        m_with.duck(kDuckSafetySeconds);
    if (take->destination == TakeDestination::composer) {
        m_pill.card().setDictatingFollowUp(true);
        take->earlyPill = false;
    } else {
        if (take->earlyPill)
            m_pill.setHandsFree(handsFree);
        else
            m_pill.reset(handsFree);
        m_pill.capsule().setMicSymbol(m_with.micSymbol ? m_with.micSymbol(m_recorder.activeUID())
                                                       : MicMenu::genericSymbol());
        if (take->destination == TakeDestination::cursor)
            announceStyleIfSwitched();
        if (handsFree && m_tips)
            m_tips->emitTip(TipEvent::handsFreeUsed(!take->fromBar));
        if (!take->earlyPill)
            showPill();
        if (m_tips) {
            if (!handsFree)
                m_tips->scheduleHoldTip();
            m_tips->emitTip(TipEvent::takeStarted(handsFree && take->fromBar));
        }
        take->earlyPill = false;
    }
    m_pill.capsule().countdownLead = kCountdownLead;
    startStreamingUpload(take, handsFree);
    startWatcher(take);
}

void DictationSession::announceStyleIfSwitched()
{
    const std::optional<StyleCategory> category = m_current && m_current->meta
        ? std::optional(m_current->meta->styleCategory)
        : std::nullopt;
    m_style.announceIfSwitched(category, m_preferences.formatting, m_preferences.styles);
}

// MARK: the streamed upload

void DictationSession::startStreamingUpload(const std::shared_ptr<Take>& take, bool handsFree)
{
    endGate(); // a gate of an earlier take goes, and with it a loop of that take still feeding it
    if (take->destination == TakeDestination::composer)
        return;
    // Practice takes drain and drive the gate but send nothing. The first slice carries the
    // typing context's keywords, as the final request does.
    if (take->destination == TakeDestination::cursor && m_with.makeUploader)
        take->uploader = m_with.makeUploader(take->context ? take->context->terms : QStringList(), take->meta);
    if (handsFree)
        startGate(take, false);
    m_tasks.add(uploadLoop(take, take->upload, m_life));
}

QCoro::Task<void> DictationSession::uploadLoop(std::shared_ptr<Take> take, CancelToken token, CancelToken life)
{
    Clock& clock = Clock::shared();
    HandoffCadence cadence(clock.monotonicMs());
    while (!token.isCancelled()) {
        const bool gating = m_gated && m_gated->runner;
        co_await sleepUnlessCancelled(HandoffCadence::waitMs(gating), token);
        if (life.isCancelled() || token.isCancelled())
            co_return;
        QByteArray chunk = m_recorder.drainNewSamples();
        take->drainedBytes += chunk.size();
        if (!m_gated || !m_gated->runner) {
            take->streamedBytes += chunk.size();
            if (!chunk.isEmpty() && take->uploader)
                take->uploader->send(std::move(chunk));
            continue;
        }
        const std::shared_ptr<SpeechGateRunner> runner = m_gated->runner;
        const qsizetype handed = qsizetype(m_gated->handed);
        const double now = clock.uptimeSeconds();
        std::optional<SpeechGateRunner::Fed> fed;
        try {
            fed = co_await runner->feed(std::move(chunk), now, handed, token);
        } catch (const Cancelled&) {
            co_return;
        }
        // The take may have ended, or a newer take's gate replaced this one, while the gate ran.
        if (life.isCancelled() || token.isCancelled() || !m_gated || m_gated->runner != runner)
            co_return;
        m_gated->gate = std::move(fed->gate);
        if (cadence.handOffDue(clock.monotonicMs())) {
            m_gated->handed += fed->fresh.size();
            if (!fed->fresh.isEmpty() && take->uploader)
                take->uploader->send(std::move(fed->fresh));
        }
        if (!updateGate(take))
            co_return;
    }
}

// MARK: the speech gate

void DictationSession::startGate(const std::shared_ptr<Take>& take, bool speaking)
{
    if (!take || take->destination == TakeDestination::composer)
        return;
    std::shared_ptr<VoiceDetector> detector;
    if (m_with.voiceDetectors) {
        detector = m_with.voiceDetectors->take();
        m_with.voiceDetectors->prepare(); // the next take's
    }
    if (!detector) {
        m_logger.notice("speech gate off: no voice detector ready, take runs ungated");
        return;
    }
    // A detector that fails later scores every hop as voice: the rest of the take passes whole
    // and is never cancelled for want of speech.
    SpeechGate gate(std::move(detector), Clock::shared().uptimeSeconds(), speaking);
    auto runner = std::make_shared<SpeechGateRunner>(gate);
    GatedAudio gated;
    gated.finish = [runner](QByteArray lastSlice, double now, CancelToken token) {
        return runner->finish(std::move(lastSlice), now, std::move(token));
    };
    gated.prefixBytes = take->streamedBytes;
    gated.runner = std::move(runner);
    gated.gate = std::move(gate);
    m_gated = std::move(gated);
    m_logger.notice("speech gate on (", speaking ? "promoted mid-take" : "hands-free", ")");
}

bool DictationSession::updateGate(const std::shared_ptr<Take>& take)
{
    if (!m_gated || !m_gated->runner || m_current != take || m_phase != Phase::recordingHandsFree)
        return true;
    const SpeechGate::Policy& policy = m_gated->gate.policy();
    const std::optional<SpeechNudge> nudge = m_gated->gate.tick(Clock::shared().uptimeSeconds());
    if (nudge && nudge->kind() == SpeechNudge::Kind::noSpeech) {
        cancelRecording(QStringLiteral("no speech for %1 s").arg(qint64(policy.noSpeechSeconds)),
                        PillMessage::noSpeech);
        return false;
    }
    if (nudge && nudge->kind() == SpeechNudge::Kind::autoFinish) {
        take->autoFinished = true;
        finishRecording(QStringLiteral("%1 s without speech").arg(qint64(policy.autoFinishSeconds)));
        return false;
    }
    if (m_pill.capsule().nudge() != nudge)
        m_pill.capsule().setNudge(nudge);
    const bool quiet = m_gated->gate.isQuiet();
    if (m_pill.capsule().gateQuiet() != quiet)
        m_pill.capsule().setGateQuiet(quiet);
    return true;
}

void DictationSession::endGate()
{
    m_gated.reset();
    m_pill.capsule().setNudge(std::nullopt);
    m_pill.capsule().setGateQuiet(false);
}

// MARK: the take watcher

void DictationSession::startWatcher(const std::shared_ptr<Take>& take)
{
    const bool watched = take->destination != TakeDestination::composer;
    m_microphone.beginTake(watched, watched ? m_recorder.inputName() : std::nullopt);
    if (m_watchTask)
        m_watchTask->cancel(); // an earlier take's watcher must not act on this take
    m_watchTask.emplace();
    m_tasks.add(watchTake(take, *m_watchTask, m_life));
}

void DictationSession::stopWatcher()
{
    if (m_watchTask)
        m_watchTask->cancel();
    m_watchTask.reset();
}

QCoro::Task<void> DictationSession::watchTake(std::shared_ptr<Take> take, CancelToken token, CancelToken life)
{
    Clock& clock = Clock::shared();
    TakeWatcher watcher(clock.monotonicMs());
    while (!life.isCancelled() && !token.isCancelled()) {
        const TakeWatcher::Tick tick = watcher.tick(clock.monotonicMs());
        if (tick.maxLengthReached) {
            const bool recording = m_phase == Phase::recordingHold || m_phase == Phase::recordingHandsFree;
            if (recording && m_current == take) {
                m_logger.info("Hit max recording length; finishing early");
                finishRecording(QStringLiteral("hit the maximum length"));
            }
            co_return;
        }
        if (m_pill.capsule().remainingSeconds() != tick.countdown)
            m_pill.capsule().setRemainingSeconds(tick.countdown);
        m_microphone.updateSignal();
        if (m_gated && !updateGate(take))
            co_return;
        // A release the tap delivered is the grace timer's to judge, not a lost one.
        const bool holding = m_phase == Phase::recordingHold && !isReleaseGraceRunning();
        const std::optional<bool> held = holding ? m_hotkey.isDictatePhysicallyHeld() : std::nullopt;
        if (watcher.keyUpLost(holding, held)) {
            m_logger.warning("release event was lost — finishing from polled gesture state");
            finishRecording(QStringLiteral("polled gesture state says released"));
            co_return;
        }
        co_await sleepUnlessCancelled(tick.nextTickMs, token);
    }
}

// MARK: start failures

void DictationSession::startFailed(const std::shared_ptr<Take>& take, const RecorderError& error)
{
    noteRecording("start failed");
    captureLine().withdraw(take->captureTicket);
    if (m_current != take)
        return;
    resetPractice(take);
    settle(take);
    switch (error.code) {
    case RecorderError::Code::noInputDevice: raise(PillMessage::micNotFound); break;
    case RecorderError::Code::startTimedOut: raise(PillMessage::micNotResponding); break;
    default: raise(PillMessage::micWontStart); break;
    }
}

// MARK: finishing and cancelling

void DictationSession::finishRecording(const QString& reason)
{
    if ((m_phase != Phase::recordingHold && m_phase != Phase::recordingHandsFree) || !m_current)
        return;
    const bool wasHandsFree = m_phase == Phase::recordingHandsFree;
    m_logger.notice("finishing take (", reason, ") — was ", wasHandsFree ? "hands-free" : "hold");
    m_gestures.cancelReleaseGrace();
    if (m_with.restoreDucking)
        m_with.restoreDucking();
    const std::shared_ptr<Take> take = std::exchange(m_current, nullptr);
    take->keyUpMs = Clock::shared().monotonicMs();
    if (m_tips)
        m_tips->endHoldTip();
    take->handsFree = wasHandsFree;
    m_inFlight.push_back(take);
    publishCanCancelTakes();
    setPhase(Phase::transcribing);
    m_hotkey.setShouldInterceptEscape(false);
    m_pill.capsule().setRemainingSeconds(std::nullopt);
    stopWatcher();
    m_microphone.endLevelMonitor();
    m_microphone.dismissMenu();
    m_messages.takeEnded();
    if (take->destination == TakeDestination::composer) {
        m_pill.card().setDictatingFollowUp(false);
        m_pill.card().setTranscribingFollowUp(true);
    } else {
        m_pill.setPhase(PillPhase::processing());
    }
    std::optional<std::pair<QString, qint64>> grace;
    if (!take->handsFree && take->key)
        grace.emplace(*take->key, take->graceMs);
    std::optional<GatedAudio> gated = std::exchange(m_gated, std::nullopt); // the gate ends with the recording
    endGate();
    const double stoppedAt = Clock::shared().uptimeSeconds();
    take->upload.cancel();
    noteRecording("stopping");
    auto stop = std::make_shared<Stop>();
    m_lastStop = stop;
    m_stopping.emplace_back(take, stop);
    m_tasks.add(stopTask(stop, m_life));
    m_tasks.add(handoffTask(take, stop, std::move(gated), stoppedAt, std::move(grace), m_life));
}

QCoro::Task<void> DictationSession::stopTask(std::shared_ptr<Stop> stop, CancelToken life)
{
    try {
        stop->result = co_await m_recorder.stopWithPeak(life);
    } catch (const Cancelled&) {
        co_return; // the session is going: everyone waiting for the stop goes with it
    }
    stop->done.set(); // nothing of the session is touched here: a later take may wait on it
}

QCoro::Task<void> DictationSession::handoffTask(std::shared_ptr<Take> take, std::shared_ptr<Stop> stop,
                                                std::optional<GatedAudio> gated, double stoppedAt,
                                                std::optional<std::pair<QString, qint64>> grace, CancelToken life)
{
    co_await waitUnlessCancelled(stop->done, life);
    // Once the application quits, quit() files the recording instead.
    if (life.isCancelled() || m_quitting)
        co_return;
    noteRecording("stopped");
    Handoff handoff;
    handoff.take = take;
    handoff.wav = stop->result.wav;
    handoff.peak = stop->result.peak;
    // Taken from the stopped recording: the samples captured between the last drain and the
    // stop belong to the take.
    const qsizetype drained = WavFile::kHeaderBytes + qsizetype(std::max<qint64>(0, take->drainedBytes));
    const QByteArray rest = handoff.wav.size() > drained ? handoff.wav.mid(drained) : QByteArray();
    if (gated && gated->finish) {
        QByteArray out;
        try {
            out = co_await gated->finish(rest, stoppedAt, life);
        } catch (const Cancelled&) {
            co_return;
        }
        if (life.isCancelled() || m_quitting)
            co_return;
        GatedAudio::Spliced spliced = GatedAudio::splice(handoff.wav, gated->prefixBytes, out, gated->handed);
        m_logger.notice("speech gate sent ", qint64(spliced.wav.size() - WavFile::kHeaderBytes),
                        " of the take's bytes");
        handoff.wav = std::move(spliced.wav);
        handoff.tail = std::move(spliced.tail);
    } else {
        handoff.tail = rest;
    }
    if (grace)
        handoff.graceReport = [self = QPointer<DictationSession>(this), key = grace->first, ms = grace->second] {
            return self ? std::optional(self->grace().report(key, ms)) : std::nullopt;
        };
    handoff.grace = std::move(grace);
    m_logger.notice("recording handed off: ", handoff.wav.size(), " bytes of WAV (",
                    fixed(WavFile::seconds(handoff.wav), 2), " s), ", handoff.tail.size(), " bytes not streamed");
    std::erase_if(m_stopping, [&](const auto& s) { return s.first == take; });
    const QPointer<DictationSession> self(this);
    m_with.delivery->deliver(std::move(handoff), [self](const std::shared_ptr<Take>& t) {
        if (!self)
            return;
        self->settle(t);
        self->releaseSurface();
    });
}

QCoro::Task<void> DictationSession::quit()
{
    if (m_quitting)
        co_return;
    m_quitting = true;
    m_hotkey.setShouldInterceptArrows(false);
    if (m_phase == Phase::recordingHold || m_phase == Phase::recordingHandsFree)
        finishRecording(QStringLiteral("the application quits"));
    else if (m_phase == Phase::starting)
        cancelRecording(QStringLiteral("the application quits")); // nothing was recorded yet
    // The recorder's stops end in moments; one that does not within the bound loses its take.
    const std::vector<std::pair<std::shared_ptr<Take>, std::shared_ptr<Stop>>> stopping = m_stopping;
    const CancelToken limit = m_life.child();
    Clock& clock = Clock::shared();
    const Clock::TimerId timer = clock.startTimer(kQuitStopMs, [limit] { limit.cancel(); });
    for (const auto& [take, stop] : stopping)
        co_await waitUnlessCancelled(stop->done, limit);
    clock.cancelTimer(timer);
    if (m_life.isCancelled())
        co_return;
    std::vector<Handoff> unsent;
    for (const auto& [take, stop] : std::exchange(m_stopping, {})) {
        if (!stop->done.isSet()) {
            m_logger.error("the recording of a take did not stop in time as the application quit — not filed");
            continue;
        }
        Handoff handoff;
        handoff.take = take;
        handoff.wav = stop->result.wav;
        handoff.peak = stop->result.peak;
        unsent.push_back(std::move(handoff));
    }
    m_logger.notice("quitting: filing ", qint64(unsent.size()), " stopped recording(s) and the takes in delivery");
    m_with.delivery->fileAtQuit(std::move(unsent));
}

void DictationSession::cancelRecording(const QString& reason, std::optional<PillMessage> message)
{
    if (m_phase == Phase::idle || m_phase == Phase::transcribing)
        return;
    if (m_phase == Phase::starting) {
        m_logger.notice("cancelling take before it started (", reason, ")");
        abandonStart();
        return;
    }
    const std::shared_ptr<Take> take = m_current;
    if (!take)
        return;
    m_logger.notice("cancelling take (", reason, ")");
    m_gestures.cancelReleaseGrace();
    if (m_tips)
        m_tips->endHoldTip();
    if (m_with.restoreDucking)
        m_with.restoreDucking();
    stopWatcher();
    m_microphone.endLevelMonitor();
    m_microphone.dismissMenu();
    m_messages.takeEnded();
    take->upload.cancel();
    if (take->uploader)
        take->uploader->discard(); // nothing of a thrown-away take is transcribed
    take->uploader.reset();
    endGate();
    m_recorder.cancel();
    m_hotkey.setShouldInterceptEscape(false);
    // Hang reports must not claim a recording that was thrown away is still running.
    noteRecording("stopped");
    settle(take);
    phaseAfterTake();
    resetPractice(take);
    if (take->destination == TakeDestination::composer) {
        m_pill.card().setDictatingFollowUp(false);
        return;
    }
    if (!message || !raise(*message))
        releaseSurface();
}

void DictationSession::resetPractice(const std::shared_ptr<Take>& take)
{
    if (take && take->destination == TakeDestination::practice && m_with.resetPractice)
        m_with.resetPractice();
}

// MARK: messages

bool DictationSession::anyDelivering() const
{
    return std::any_of(m_inFlight.begin(), m_inFlight.end(),
                       [](const auto& t) { return !t->pasteStarted && !t->cancelled; });
}

} // namespace vq
