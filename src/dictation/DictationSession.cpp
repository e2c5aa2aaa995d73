#include "dictation/DictationSession.h"

#include "app/Settings.h"
#include "audio/AudioUploader.h"
#include "audio/MicrophoneSelection.h"
#include "audio/SpeechGateRunner.h"
#include "audio/VoiceDetector.h"
#include "audio/WavFile.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "delivery/SessionDeliveryHost.h"
#include "dictation/AccessibilityPermission.h"
#include "dictation/HandoffCadence.h"
#include "dictation/PressLatency.h"
#include "dictation/SignalWatch.h"
#include "dictation/TakeWatcher.h"
#include "platform/Pasteboard.h"
#include "style/DictationLanguage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimeZone>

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
    DictationMeta meta;
    std::optional<ContextSnapshot::Capture> context;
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
    , m_grace(*m_with.defaults, m_with.gracePin)
{ }

DictationSession::~DictationSession()
{
    // Tasks still suspended end at their next await without touching the session.
    m_life.cancel();
    for (auto* token : {&m_releaseGraceTask, &m_messageClock, &m_serverProbe, &m_watchTask})
        if (*token)
            (*token)->cancel();
}

QString DictationSession::phaseName(Phase phase)
{
    switch (phase) {
    case Phase::recordingHold: return QStringLiteral("recording-hold");
    case Phase::recordingHandsFree: return QStringLiteral("recording-handsFree");
    case Phase::idle: return QStringLiteral("idle");
    case Phase::starting: return QStringLiteral("starting");
    case Phase::transcribing: return QStringLiteral("transcribing");
    }
    return {};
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
    // Every callback holds the session weakly and does nothing once it is gone.
    auto weakly = [self](auto act) {
        return [self, act](auto&&... args) {
            if (self)
                act(*self, std::forward<decltype(args)>(args)...);
        };
    };
    connect(&m_hotkey, &HotkeyMonitor::eventRecognised, this, &DictationSession::handle);
    if (m_with.breadcrumb)
        connect(&m_hotkey, &HotkeyMonitor::noted, this, m_with.breadcrumb);

    // The pill's controls.
    connect(&m_pill, &PillState::confirmRequested, this, [this] { finishRecording(QStringLiteral("pill ✓")); });
    connect(&m_pill, &PillState::cancelRequested, this, [this] { cancelRecording(QStringLiteral("pill ✕")); });
    connect(&m_pill, &PillState::cancelTakesRequested, this, &DictationSession::cancelTakes);
    connect(&m_pill, &PillState::dismissMicMenuRequested, this, &DictationSession::dismissMicrophoneMenu);
    connect(&m_pill, &PillState::pickMicrophoneRequested, this, &DictationSession::openMicrophoneMenu);
    connect(&m_pill, &PillState::chooseMicrophoneRequested, this, &DictationSession::chooseMicrophone);
    connect(&m_pill, &PillState::messageActionRequested, this, &DictationSession::performMessageAction);
    connect(&m_pill, &PillState::dismissMessageRequested, this, &DictationSession::dismissMessage);
    connect(&m_pill, &PillState::surfaceTaken, this, &DictationSession::messageReplaced);
    m_with.delivery->attach(std::make_shared<SessionDeliveryHost>(*this));

    // The recorder reports from its own thread; the work happens on the main thread.
    m_recorder.setOnLevel([self](float level, float rms) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return; // the application is going
        QMetaObject::invokeMethod(
            app,
            [self, level, rms] {
                if (self)
                    self->levelReported(level, rms);
            },
            Qt::QueuedConnection);
    });
    // A hands-free take gets a warm detector without waiting for one.
    if (m_with.voiceDetectors)
        m_with.voiceDetectors->prepare();

    if (m_with.microphones) {
        m_with.microphones->onSwitch = weakly([](DictationSession& s, PillMessage m, std::optional<QString> name) {
            s.announceMicrophoneSwitch(m, std::move(name));
        });
        m_with.microphones->onConnected = weakly([](DictationSession& s) { s.signal(MessageSignal::micReconnected); });
        m_with.microphones->startListening();
    }

    m_with.account->onSignedInChanged([self](bool signedIn) {
        if (!self || !signedIn)
            return;
        self->signal(MessageSignal::signedIn);
        // A message waiting for the service may look for it again now that someone is signed in.
        if (self->m_messages.active())
            self->projectMessage();
    });

    applyBindings();
    // Settings announce a change before storing it: the queued call reads the stored value.
    connect(m_with.settings, &Settings::willChange, this, &DictationSession::applyBindings, Qt::QueuedConnection);
    installTapWhenPermitted();
}

void DictationSession::applyBindings()
{
    const Settings& settings = *m_with.settings;
    HotkeyMonitor::Bindings bindings;
    bindings.dictate = settings.dictation();
    bindings.pasteAgain = settings.pasteAgain();
    bindings.handsFree = settings.handsFree();
    bindings.toggleTranslate = settings.toggleTranslate();
    bindings.proofread = settings.proofread();
    const std::pair<TransformKind, const QList<Shortcut>&> transforms[] = {
        {TransformKind::polish, settings.polish()},
        {TransformKind::prompt, settings.promptTransform()},
        {TransformKind::nativize, settings.nativize()},
    };
    for (const auto& [kind, list] : transforms)
        if (!list.isEmpty())
            bindings.transforms.emplace(kind, list);
    m_hotkey.setBindings(bindings);
}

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
    using Kind = HotkeyMonitor::Event::Kind;
    if (event.kind == Kind::dictateDown)
        PressLatency::mark(PressLatency::mainThread);
    const bool recording = m_phase == Phase::recordingHold || m_phase == Phase::recordingHandsFree;
    const bool atRest = m_phase == Phase::idle || m_phase == Phase::transcribing;

    switch (event.kind) {
    case Kind::dictateDown:
        if (m_phase == Phase::recordingHold) {
            if (m_releaseSeenAtMs) {
                notePress(event.shortcut, true);
                cancelReleaseGrace();
            }
        } else if (m_phase == Phase::recordingHandsFree) {
            finishRecording(QStringLiteral("dictate key pressed during a hands-free take"));
        } else if (atRest) {
            notePress(event.shortcut, false);
            if (!canOverlap()) {
                m_logger.notice("dictate key pressed while a composer or walkthrough take is delivered — ignored");
                break;
            }
            if (m_phase == Phase::transcribing)
                m_logger.notice("take started while ", qint64(m_inFlight.size()), " earlier take(s) are delivered");
            m_holdShortcut = event.shortcut;
            beginRecording(TakeTrigger::hold);
        }
        break;
    case Kind::dictateUp:
        if (m_phase == Phase::recordingHold) {
            release(event);
        } else if (m_phase == Phase::starting) {
            if ((m_current && m_current->trigger == TakeTrigger::handsFree) || m_promoteWhenReady)
                m_logger.notice("dictate key released during startup — the take is hands-free, it goes on");
            else
                abandonStart();
        }
        break;
    case Kind::cancel:
        if (recording) {
            if (m_pill.micMenuOpen())
                dismissMicrophoneMenu();
            else
                cancelRecording(QStringLiteral("Escape"));
        }
        break;
    case Kind::handsFreeToggle:
        if (m_phase == Phase::recordingHold) {
            promoteToHandsFree();
        } else if (m_phase == Phase::recordingHandsFree) {
            endHandsFree();
        } else if (m_phase == Phase::starting) {
            m_logger.notice("hands-free toggle t=", Clock::shared().monotonicMs(),
                            " during startup — the take will be hands-free");
            m_promoteWhenReady = true;
        } else {
            startHandsFree();
        }
        break;
    case Kind::translateToggle: toggleTranslation(); break;
    case Kind::dictateResync:
        if (atRest) {
            if (canOverlap()) {
                m_logger.notice("resync with the microphone free — starting the take the press asked for");
                m_holdShortcut.reset();
                beginRecording(TakeTrigger::hold);
            }
        } else {
            m_logger.notice("resync mid-take — ignored; the take continues");
        }
        break;
    case Kind::pasteRecent: m_with.delivery->pasteRecent(event.count, event.offset); break;
    case Kind::transform:
    case Kind::proofread:
    case Kind::arrowUp:
    case Kind::arrowDown:
        // PLACEHOLDER: the transforms, proofreading and the findings are not built
        // yet; their gestures end here.
        break;
    }
}

void DictationSession::notePress(const std::optional<Shortcut>& shortcut, bool inWait)
{
    if (!shortcut)
        return;
    const QString key = shortcut->graceKey();
    m_lastPressedKey = key;
    const ReleaseGrace::Press press = m_grace.pressed(key, inWait);
    switch (press.kind) {
    case ReleaseGrace::Press::Kind::caught:
        m_logger.notice("phantom release: dictate key back down ", press.gapMs,
                        " ms after its release — the take continues");
        break;
    case ReleaseGrace::Press::Kind::cut:
        m_logger.notice("phantom release after the take ended: dictate key back down ", press.gapMs,
                        " ms after its release — the sentence was split; release grace on for ", key);
        break;
    case ReleaseGrace::Press::Kind::nearMiss:
        m_logger.notice("dictate key re-pressed ", press.gapMs, " ms after its release — a new take");
        break;
    case ReleaseGrace::Press::Kind::clean: break;
    }
}

void DictationSession::release(const HotkeyMonitor::Event& event)
{
    const bool menuOpen = m_pill.micMenuOpen();
    m_logger.info("dictate key released (menu open: ", menuOpen ? "true" : "false", ")");
    if (const std::optional<QString> row = menuOpen ? m_pill.micMenuHovered() : std::nullopt)
        chooseMicrophone(*row); // letting go over a row chooses it
    if (!m_current) {
        finishRecording(QStringLiteral("dictate key released"));
        return;
    }
    const std::optional<QString> key = event.shortcut ? std::optional(event.shortcut->graceKey()) : m_current->key;
    const qint64 ms = key ? m_grace.released(*key) : 0;
    if (ms > 0) {
        beginReleaseGrace(ms);
        return;
    }
    m_current->graceMs = 0;
    finishRecording(QStringLiteral("dictate key released"));
}

void DictationSession::beginReleaseGrace(qint64 ms)
{
    m_releaseSeenAtMs = Clock::shared().monotonicMs();
    if (m_releaseGraceTask)
        m_releaseGraceTask->cancel();
    m_releaseGraceTask.emplace();
    m_tasks.add(graceTimer(ms, *m_releaseGraceTask, m_life));
}

QCoro::Task<void> DictationSession::graceTimer(qint64 ms, CancelToken token, CancelToken life)
{
    co_await sleepUnlessCancelled(ms, token);
    if (life.isCancelled() || token.isCancelled())
        co_return;
    m_releaseGraceTask.reset();
    m_releaseSeenAtMs.reset();
    if (m_current)
        m_current->graceMs = ms;
    finishRecording(QStringLiteral("dictate key released"));
}

void DictationSession::cancelReleaseGrace()
{
    if (m_releaseGraceTask)
        m_releaseGraceTask->cancel();
    m_releaseGraceTask.reset();
    m_releaseSeenAtMs.reset();
}

void DictationSession::promoteToHandsFree()
{
    m_logger.notice("promoted a hold take to hands-free (t=", Clock::shared().monotonicMs(), ")");
    cancelReleaseGrace();
    if (m_current)
        m_current->key.reset(); // its release no longer matters
    setPhase(Phase::recordingHandsFree);
    startGate(m_current, true);
    m_pill.setHandsFree(true);
}

void DictationSession::endHandsFree()
{
    const qint64 ms = Clock::shared().monotonicMs();
    m_logger.notice("hands-free toggle t=", ms, " — ending the take");
    finishRecording(QStringLiteral("hands-free key pressed again"));
    m_restartGuardEndedAtMs = ms;
}

void DictationSession::startHandsFree()
{
    const qint64 ms = Clock::shared().monotonicMs();
    if (const auto ended = std::exchange(m_restartGuardEndedAtMs, std::nullopt)) {
        const qint64 elapsed = ms - *ended;
        if (elapsed <= kEchoGuardMs) {
            m_logger.notice("hands-free toggle ", elapsed,
                            " ms after the one that ended a take — ignored as its echo (phase ", phaseName(m_phase),
                            ")");
            m_nextTakeFromBar = false;
            return;
        }
    }
    if (!canOverlap()) {
        m_logger.notice("hands-free toggle while a composer or walkthrough take is delivered — ignored");
        return;
    }
    m_logger.notice("hands-free toggle t=", ms, " — starting a take (phase ", phaseName(m_phase), ", ",
                    qint64(m_inFlight.size()), " in flight)");
    beginRecording(TakeTrigger::handsFree);
}

void DictationSession::toggleTranslation()
{
    Settings& settings = *m_with.settings;
    if (!SpokenLanguages::other(settings.preferredLanguages())) {
        // The message would cover what the pill shows after a take.
        using Kind = PillPhase::Kind;
        const PillPhase& pill = m_pill.phase();
        const bool busy = m_pill.isSessionShown() && !pill.is(Kind::idle) && !pill.is(Kind::recording) &&
            !pill.is(Kind::celebrating);
        if (!busy)
            raise(PillMessage::translateUnavailable);
        return;
    }
    settings.setTranslateEnabled(!settings.translateEnabled());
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
    // No coach requests exist yet to keep the surface busy.
    hidePill();
    phaseAfterTake();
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
    if (!destination) {
        // The walkthrough's practice takes join here once the walkthrough is built.
        destination = m_pill.phase().isCard() && m_pill.composerFocused() ? TakeDestination::composer
                                                                          : TakeDestination::cursor;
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
    m_promoteWhenReady = false;

    const std::optional<RunningApp> front = m_with.frontApplication ? m_with.frontApplication() : std::nullopt;
    const std::optional<QString> appId = front ? std::optional(front->id) : std::nullopt;
    const bool formatting = m_with.settings->formatting() != FormattingLevel::off;
    const std::shared_ptr<Take> take = makeTake(*destination, std::nullopt, appId, formatting);
    if (trigger == TakeTrigger::hold)
        take->key = m_lastPressedKey;
    take->trigger = trigger;
    take->captureTicket = captureLine().issueTicket();
    take->targetApp = appId;
    take->target = front;
    take->fromBar = trigger == TakeTrigger::handsFree && m_nextTakeFromBar;
    m_nextTakeFromBar = false;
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
    // The field's text is read only for takes typed at the cursor, and only when the person allows it.
    const bool captureContext = *destination == TakeDestination::cursor && m_with.settings->contextAccuracy();
    auto meta = std::make_shared<MetaRead>();
    m_tasks.add(readMeta(meta, front, formatting, captureContext, m_life));
    m_tasks.add(startTask(take, ladder, m_lastStop, meta, m_life));
}

QCoro::Task<void> DictationSession::readMeta(std::shared_ptr<MetaRead> read, std::optional<RunningApp> app,
                                             bool formatting, bool captureContext, CancelToken life)
{
    // The answer lands in `read` for the start task; the session is touched only while it lives.
    try {
        if (m_with.readMeta)
            read->meta = co_await m_with.readMeta(app, formatting, life);
        if (!life.isCancelled() && captureContext && m_with.readContext)
            read->context = co_await m_with.readContext(std::move(app), life);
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
        if (m_current == take)
            settle(take);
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
    PressLatency::mark(PressLatency::contextSnapshot);
    if (*opened && m_phase == Phase::starting && m_current == take)
        takeStarted(take);
    else
        captureLine().withdraw(take->captureTicket);
}

void DictationSession::takeStarted(const std::shared_ptr<Take>& take)
{
    captureLine().takeOver(take->captureTicket);
    const TakeTrigger effective = m_promoteWhenReady ? TakeTrigger::handsFree : take->trigger;
    const bool handsFree = effective == TakeTrigger::handsFree;
    m_promoteWhenReady = false;
    setPhase(handsFree ? Phase::recordingHandsFree : Phase::recordingHold);
    m_logger.notice("take started — ", handsFree ? "hands-free" : "hold");
    m_hotkey.setShouldInterceptEscape(true);
    if (m_with.settings->duckOtherAudio() && m_with.duck)
        m_with.duck(kDuckSafetySeconds);
    if (take->destination == TakeDestination::composer) {
        m_pill.setDictatingFollowUp(true);
        take->earlyPill = false;
    } else {
        if (take->earlyPill)
            m_pill.setHandsFree(handsFree);
        else
            m_pill.reset(handsFree);
        // Every microphone draws the same symbol until microphone kinds are told apart.
        m_pill.setMicSymbol(QStringLiteral("mic.fill"));
        if (!take->earlyPill)
            showPill();
        take->earlyPill = false;
    }
    m_pill.countdownLead = kCountdownLead;
    startStreamingUpload(take, handsFree);
    startWatcher(take);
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
    if (m_pill.nudge() != nudge)
        m_pill.setNudge(nudge);
    const bool quiet = m_gated->gate.isQuiet();
    if (m_pill.gateQuiet() != quiet)
        m_pill.setGateQuiet(quiet);
    return true;
}

void DictationSession::endGate()
{
    m_gated.reset();
    m_pill.setNudge(std::nullopt);
    m_pill.setGateQuiet(false);
}

// MARK: the take watcher

void DictationSession::startWatcher(const std::shared_ptr<Take>& take)
{
    m_micDeadRaised = false;
    m_levelMonitor.reset();
    if (take->destination != TakeDestination::composer) {
        AudioLevelMonitor monitor;
        monitor.startedAt = Clock::shared().uptimeSeconds();
        const std::optional<QString> input = m_recorder.inputName();
        monitor.device = input && !input->isEmpty() ? *input : localized("pill.hint.noSoundYet.thisMic");
        m_levelMonitor = std::move(monitor);
    }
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
        if (m_pill.remainingSeconds() != tick.countdown)
            m_pill.setRemainingSeconds(tick.countdown);
        updateMicSignal();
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

void DictationSession::endLevelMonitor()
{
    m_levelMonitor.reset();
    m_pill.setMicQuietHint(std::nullopt);
    m_pill.setMicHintPickerOpen(false);
}

// MARK: the microphone's signal and menu

void DictationSession::levelReported(float level, float rms)
{
    m_pill.pushLevel(level);
    if (!m_levelMonitor)
        return;
    m_levelMonitor->report(rms, Clock::shared().uptimeSeconds());
    updateMicSignal();
}

void DictationSession::updateMicSignal()
{
    if (!m_levelMonitor || (m_phase != Phase::recordingHold && m_phase != Phase::recordingHandsFree))
        return;
    switch (SignalWatch::judge(*m_levelMonitor, Clock::shared().uptimeSeconds())) {
    case SignalWatch::Verdict::soundHeard:
        if (m_pill.micQuietHint()) {
            m_pill.setMicQuietHint(std::nullopt);
            m_pill.setMicHintPickerOpen(false);
        }
        signal(MessageSignal::soundDetected);
        break;
    case SignalWatch::Verdict::dead:
        if (m_pill.micQuietHint())
            m_pill.setMicQuietHint(std::nullopt);
        if (!m_micDeadRaised)
            m_micDeadRaised = raise(PillMessage::micDead); // a refused raise is tried at the next report
        break;
    case SignalWatch::Verdict::quiet:
        if (m_pill.micQuietHint() != m_levelMonitor->device)
            m_pill.setMicQuietHint(m_levelMonitor->device);
        break;
    case SignalWatch::Verdict::none: break;
    }
}

void DictationSession::openMicrophoneMenu()
{
    MicMenu::Moment moment = MicMenu::Moment::atRest;
    if (m_phase == Phase::starting)
        moment = MicMenu::Moment::starting;
    else if (m_phase == Phase::recordingHold || m_phase == Phase::recordingHandsFree)
        moment = MicMenu::Moment::recording;
    const std::optional<ShownMessage>& shown = m_pill.message();
    const bool offersMic = shown && shown->def.controls.testFlag(MessageControl::mic);
    if (!MicMenu::mayOpen(moment, offersMic) || m_pill.micMenuOpen())
        return;
    const MicMenu::Symbol symbol = m_with.micSymbol ? m_with.micSymbol : [](const std::optional<QString>&) {
        return MicMenu::genericSymbol();
    };
    const MicrophoneSelection* microphones = m_with.microphones.get();
    const QList<MicMenuRow> rows = microphones
        ? MicMenu::rows(microphones->systemDefault(), microphones->menuRows(), symbol)
        : MicMenu::rows(std::nullopt, {}, symbol);
    m_pill.setMicMenuSelected(microphones ? microphones->tickedUID().value_or(QString()) : QString());
    m_pill.setMicMenuHovered(std::nullopt);
    m_pill.setMicMenu(rows);
    m_logger.info("mic menu opened (", qint64(rows.size()), " rows)");
}

void DictationSession::chooseMicrophone(const QString& rowId)
{
    // The first row, with the empty id, follows the system default.
    if (m_with.microphones)
        m_with.microphones->choose(rowId.isEmpty() ? std::nullopt : std::optional(rowId));
    closeMicMenu();
}

void DictationSession::closeMicMenu()
{
    m_pill.setMicMenu(std::nullopt);
    m_pill.setMicMenuHovered(std::nullopt);
}

void DictationSession::startFailed(const std::shared_ptr<Take>& take, const RecorderError& error)
{
    noteRecording("start failed");
    captureLine().withdraw(take->captureTicket);
    if (m_current != take)
        return;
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
    cancelReleaseGrace();
    if (m_with.restoreDucking)
        m_with.restoreDucking();
    const std::shared_ptr<Take> take = std::exchange(m_current, nullptr);
    take->keyUpMs = Clock::shared().monotonicMs();
    take->handsFree = wasHandsFree;
    m_inFlight.push_back(take);
    publishCanCancelTakes();
    setPhase(Phase::transcribing);
    m_hotkey.setShouldInterceptEscape(false);
    m_pill.setRemainingSeconds(std::nullopt);
    stopWatcher();
    endLevelMonitor();
    dismissMicrophoneMenu();
    m_messages.takeEnded();
    projectMessage();
    if (take->destination == TakeDestination::composer) {
        m_pill.setDictatingFollowUp(false);
        m_pill.setTranscribingFollowUp(true);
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
            return self ? std::optional(self->m_grace.report(key, ms)) : std::nullopt;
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
    cancelReleaseGrace();
    if (m_with.restoreDucking)
        m_with.restoreDucking();
    stopWatcher();
    endLevelMonitor();
    dismissMicrophoneMenu();
    m_messages.takeEnded();
    projectMessage();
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
    if (take->destination == TakeDestination::composer) {
        m_pill.setDictatingFollowUp(false);
        return;
    }
    if (!message || !raise(*message))
        releaseSurface();
}

// MARK: messages

bool DictationSession::raise(PillMessage message, std::optional<QString> argument, std::optional<QString> words,
                             std::function<void()> retry)
{
    const MessageDef& def = MessageCatalog::def(message);
    const bool ridesRecording = def.takeEffect.kind() == TakeEffect::Kind::continueTake && m_current &&
        m_pill.phase().is(PillPhase::Kind::recording);
    if (!m_current)
        phaseAfterTake(); // ends a start that never got its take, whatever comes next
    if (m_current && !ridesRecording) {
        m_logger.notice("message ", message.rawValue(), " not shown: a take is recording");
        return false;
    }
    if (!m_messages.raise(message, argument, Clock::shared().uptimeSeconds())) {
        m_logger.info("message ", message.rawValue(), " dropped under a higher one");
        return false;
    }
    if (def.takeEffect.kind() == TakeEffect::Kind::end && def.takeEffect.copyWords() && words && !words->isEmpty() &&
        m_with.pasteboard)
        m_with.pasteboard->setText(*words);
    m_messageRetry = def.action == MessageAction::retry ? std::move(retry) : std::function<void()>();
    if (!ridesRecording) {
        const bool delivering = std::any_of(m_inFlight.begin(), m_inFlight.end(),
                                            [](const auto& t) { return !t->pasteStarted && !t->cancelled; });
        m_placingMessage = true;
        m_pill.setPhase(delivering ? PillPhase::processing() : PillPhase::idle());
        m_placingMessage = false;
    }
    m_logger.info("message ", message.rawValue(), " raised");
    projectMessage();
    if (!ridesRecording)
        showPill();
    return true;
}

void DictationSession::projectMessage()
{
    const auto& active = m_messages.active();
    std::optional<ShownMessage> shown;
    if (active)
        shown = ShownMessage::make(active->def.id, active->argument);
    if (m_pill.message() != shown)
        m_pill.setMessage(shown);
    if (!shown) {
        m_pill.setMessageDetailShown(false);
        m_messageRetry = {};
    }
    const bool atRest = m_phase == Phase::idle || m_phase == Phase::transcribing;
    if (m_pill.micMenuOpen() && atRest && !(active && active->def.controls.testFlag(MessageControl::mic)))
        dismissMicrophoneMenu();
    if (m_messageClock)
        m_messageClock->cancel();
    m_messageClock.reset();
    if (active && active->def.timeout()) {
        m_messageClock.emplace();
        m_tasks.add(messageClock(*m_messageClock, m_life));
    }
    if (active && active->def.exits.contains(MessageExit::cleared(MessageSignal::serverUp))) {
        if (!m_serverProbe) {
            m_serverProbe.emplace();
            m_tasks.add(serviceProbe(*m_serverProbe, m_life));
        }
        return;
    }
    if (m_serverProbe)
        m_serverProbe->cancel();
    m_serverProbe.reset();
}

QCoro::Task<void> DictationSession::messageClock(CancelToken token, CancelToken life)
{
    while (!token.isCancelled()) {
        co_await sleepUnlessCancelled(kMessageTickMs, token);
        if (life.isCancelled() || token.isCancelled())
            co_return;
        const double now = Clock::shared().uptimeSeconds();
        if (m_messages.active() && (m_pill.messageDetailShown() || m_pill.micMenuOpen()))
            m_messages.hold(now); // the time-out waits while the person reads or chooses
        m_messages.expire(now);
        if (!m_messages.active()) {
            messageLeft();
            co_return;
        }
    }
}

QCoro::Task<void> DictationSession::serviceProbe(CancelToken token, CancelToken life)
{
    while (!token.isCancelled()) {
        co_await sleepUnlessCancelled(kProbeIntervalMs, token);
        if (life.isCancelled() || token.isCancelled())
            co_return;
        if (!m_with.account->isSignedIn()) {
            // Without an account the probe cannot succeed; a sign-in projects the message again.
            m_logger.info("service probe stopped: nobody is signed in");
            m_serverProbe.reset();
            co_return;
        }
        const bool up = m_with.probeService ? co_await m_with.probeService() : false;
        if (life.isCancelled() || token.isCancelled())
            co_return;
        if (up) {
            m_serverProbe.reset();
            signal(MessageSignal::serverUp);
            co_return;
        }
    }
}

void DictationSession::messageLeft()
{
    projectMessage();
    if (m_current)
        return;
    if (m_pill.phase().is(PillPhase::Kind::idle) && m_pill.isSessionShown()) {
        hidePill();
        phaseAfterTake();
        // Tips held back by the message are shown here once coaching is built.
    }
}

void DictationSession::signal(MessageSignal signal)
{
    if (!m_messages.active())
        return;
    m_messages.signal(signal);
    if (!m_messages.active())
        messageLeft();
}

void DictationSession::dismissMessage()
{
    m_messages.dismiss();
    if (!m_messages.active())
        messageLeft();
}

void DictationSession::messageReplaced()
{
    if (m_placingMessage || !m_messages.active())
        return;
    m_messages.clear();
    projectMessage();
}

void DictationSession::performMessageAction(MessageAction action)
{
    switch (action) {
    case MessageAction::retry: {
        std::function<void()> retry = std::exchange(m_messageRetry, {});
        m_messages.clear();
        projectMessage();
        if (retry)
            retry();
        else
            messageLeft();
        break;
    }
    case MessageAction::signIn:
        // The message stays until the person is signed in.
        if (m_with.openAccountSettings)
            m_with.openAccountSettings();
        break;
    case MessageAction::openSettings:
    case MessageAction::update:
        // PLACEHOLDER: the microphone privacy place and the update policy are reached from here
        // once they are built; the message stays.
        break;
    }
}

void DictationSession::announceMicrophoneSwitch(PillMessage message, std::optional<QString> name)
{
    bool free = false;
    switch (m_phase) {
    case Phase::recordingHold:
    case Phase::recordingHandsFree:
    case Phase::starting: free = m_pill.phase().is(PillPhase::Kind::recording); break;
    case Phase::idle: free = !m_pill.isSessionShown(); break;
    case Phase::transcribing: free = false; break;
    }
    if (free)
        raise(message, std::move(name));
    else
        m_logger.info("microphone switch not announced: the pill is busy");
}

void DictationSession::raiseDailyLimit(const DailyLimit& limit)
{
    if (limit.everyone) {
        raise(PillMessage::dailyLimitEveryone);
        return;
    }
    const QDateTime now = Clock::shared().now();
    const QString time = DailyLimit::time(limit.until, QTimeZone::systemTimeZone(), QLocale());
    raise(limit.messageName(now) == QLatin1String("dailyLimit") ? PillMessage::dailyLimit
                                                                : PillMessage::dailyLimitTomorrow,
          time);
}

void DictationSession::dismissMicrophoneMenu()
{
    if (m_pill.micMenuOpen())
        m_logger.info("mic menu dismissed, nothing chosen");
    closeMicMenu();
}

} // namespace vq
