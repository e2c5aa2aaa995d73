/*
 * Turns recorder levels and microphone changes into what the pill shows, and runs the microphone
 * menu. Each level is queued to the main thread, pushed to the capsule and, while a take is
 * watched, fed to a monitor whose verdict sets the quiet hint or raises a message. Call start once
 * the recorder exists, beginTake for each take and endLevelMonitor when its signal no longer
 * matters. The menu is built afresh at each opening, and a choice goes to the shared selection.
 */
#include "dictation/MicrophoneControl.h"

#include "audio/MicrophoneSelection.h"
#include "core/Clock.h"
#include "core/Localized.h"
#include "dictation/SessionMessages.h"
#include "dictation/SessionPorts.h"
#include "dictation/SignalWatch.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"

#include <QCoreApplication>

namespace vq {

namespace {

// The pill's message for a switch of the microphone in use.
PillMessage switchMessage(MicrophoneSelection::Switch change)
{
    // Having no default label lets a compiler warn about a new enum value; noneConnected leaves
    // the switch and takes the return below.
    switch (change) {
    case MicrophoneSelection::Switch::favouriteBack: return PillMessage::micBackOn;
    case MicrophoneSelection::Switch::otherInUse: return PillMessage::micUsing;
    case MicrophoneSelection::Switch::noneConnected: break;
    }
    return PillMessage::micNoneConnected;
}

} // namespace

MicrophoneControl::MicrophoneControl(CapsuleState& capsule, MicMenuState& menu, const MessageState& message,
                                     SessionMessages& messages, std::function<SessionPhase()> phase,
                                     std::shared_ptr<MicrophoneSelection> microphones, MicMenu::Symbol symbol,
                                     Logger logger)
    : m_capsule(capsule)
    , m_menu(menu)
    , m_message(message)
    , m_messages(messages)
    , m_phase(std::move(phase))
    , m_microphones(std::move(microphones))
    , m_symbol(std::move(symbol))
    , m_log(std::move(logger))
{ }

// The callbacks capture this as a bare pointer and life by value. They test life before touching
// the object, so life must be cancelled before this object goes away.
void MicrophoneControl::start(TakeRecorder& recorder, CancelToken life)
{
    // The recorder reports from its own thread; the work happens on the main thread.
    recorder.setOnLevel([this, life](float level, float rms) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return; // the application is going
        // The application is the context object, so the queued call runs on its thread and returns
        // to the recorder at once. A level may therefore arrive after its take has ended.
        QMetaObject::invokeMethod(
            app,
            [this, life, level, rms] {
                if (!life.isCancelled())
                    levelReported(level, rms);
            },
            Qt::QueuedConnection);
    });
    // Without a selection the levels are still followed, but there are no switches to announce.
    if (!m_microphones)
        return;
    m_microphones->onSwitch = [this, life](MicrophoneSelection::Switch change, std::optional<QString> name) {
        if (!life.isCancelled())
            m_messages.announceMicrophoneSwitch(switchMessage(change), std::move(name));
    };
    m_microphones->onConnected = [this, life] {
        if (!life.isCancelled())
            m_messages.signal(MessageSignal::micReconnected);
    };
    // Listening starts after both callbacks are set, so an early change already finds its handler.
    m_microphones->startListening();
}

// Clears what the previous take left behind even when this one is not watched, so that an old
// monitor cannot judge it.
void MicrophoneControl::beginTake(bool watched, const std::optional<QString>& input)
{
    m_deadRaised = false;
    m_levelMonitor.reset();
    if (!watched)
        return;
    AudioLevelMonitor monitor;
    monitor.startedAt = Clock::shared().uptimeSeconds();
    // An unnamed or empty input gets a general text, because this string is later shown as the
    // quiet hint.
    monitor.device = input && !input->isEmpty() ? *input : localized("pill.hint.noSoundYet.thisMic");
    m_levelMonitor = std::move(monitor);
}

// Dropping the monitor stops the judging: later levels still move the capsule but cannot bring the
// hint back.
void MicrophoneControl::endLevelMonitor()
{
    m_levelMonitor.reset();
    m_capsule.setMicQuietHint(std::nullopt);
    m_capsule.setMicHintPickerOpen(false);
}

void MicrophoneControl::levelReported(float level, float rms)
{
    m_capsule.pushLevel(level);
    if (!m_levelMonitor)
        return;
    // The report goes in before the verdict, so the judgement includes this level.
    m_levelMonitor->report(rms, Clock::shared().uptimeSeconds());
    updateSignal();
}

void MicrophoneControl::updateSignal()
{
    // Guards against levels that were queued while recording and handled after it stopped.
    if (!m_levelMonitor || !isRecording(m_phase()))
        return;
    switch (SignalWatch::judge(*m_levelMonitor, Clock::shared().uptimeSeconds())) {
    case SignalWatch::Verdict::soundHeard:
        // The picker belongs to the hint, so both close together once sound is heard.
        if (m_capsule.micQuietHint()) {
            m_capsule.setMicQuietHint(std::nullopt);
            m_capsule.setMicHintPickerOpen(false);
        }
        // Sent at every such verdict, whether or not a hint was showing.
        m_messages.signal(MessageSignal::soundDetected);
        break;
    case SignalWatch::Verdict::dead:
        // The quiet hint gives way to the stronger message about a dead microphone.
        if (m_capsule.micQuietHint())
            m_capsule.setMicQuietHint(std::nullopt);
        // Once raised, the message is not raised again in this take, even if sound returns and
        // stops again.
        if (!m_deadRaised)
            m_deadRaised = m_messages.raise(PillMessage::micDead); // a refused raise is tried at the next report
        break;
    case SignalWatch::Verdict::quiet:
        // No hint compares unequal to a device name, so this writes when the hint is missing or
        // names another device, not at every level.
        if (m_capsule.micQuietHint() != m_levelMonitor->device)
            m_capsule.setMicQuietHint(m_levelMonitor->device);
        break;
    case SignalWatch::Verdict::none: break;
    }
}

void MicrophoneControl::openMenu()
{
    const SessionPhase phase = m_phase();
    // Any phase that is neither starting nor recording counts as at rest, where the shown message
    // decides.
    MicMenu::Moment moment = MicMenu::Moment::atRest;
    if (phase == SessionPhase::starting)
        moment = MicMenu::Moment::starting;
    else if (isRecording(phase))
        moment = MicMenu::Moment::recording;
    const std::optional<ShownMessage>& shown = m_message.shown();
    const bool offersMic = shown && shown->def.controls.testFlag(MessageControl::mic);
    if (!MicMenu::mayOpen(moment, offersMic) || m_menu.micMenuOpen())
        return;
    // MicMenu::rows calls the symbol function without checking it, and calling an empty
    // std::function throws, so a fallback is put in.
    const MicMenu::Symbol symbol = m_symbol ? m_symbol
                                            : [](const std::optional<QString>&) { return MicMenu::genericSymbol(); };
    const MicrophoneSelection* microphones = m_microphones.get();
    const QList<MicMenuRow> rows = microphones
        ? MicMenu::rows(microphones->systemDefault(), microphones->menuRows(), symbol)
        : MicMenu::rows(std::nullopt, {}, symbol);
    // No ticked device becomes the empty id, which matches the system default row.
    m_menu.setMicMenuSelected(microphones ? microphones->tickedUID().value_or(QString()) : QString());
    m_menu.setMicMenuHovered(std::nullopt);
    m_menu.setRows(rows);
    m_log.info("mic menu opened (", qint64(rows.size()), " rows)");
}

void MicrophoneControl::choose(const QString& rowId)
{
    // The first row, with the empty id, follows the system default.
    if (m_microphones)
        m_microphones->choose(rowId.isEmpty() ? std::nullopt : std::optional(rowId));
    // The menu closes even when there is no selection to receive the choice.
    closeMenu();
}

// Having no rows is what closes the menu; openMenu opens it by setting them.
void MicrophoneControl::closeMenu()
{
    m_menu.setRows(std::nullopt);
    m_menu.setMicMenuHovered(std::nullopt);
}

void MicrophoneControl::dismissMenu()
{
    if (m_menu.micMenuOpen())
        m_log.info("mic menu dismissed, nothing chosen");
    closeMenu();
}

} // namespace vq
