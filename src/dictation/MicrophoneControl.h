#pragma once

#include "audio/AudioLevelMonitor.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "dictation/MicMenu.h"
#include "pill/SessionPhase.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class CapsuleState;
class MessageState;
class MicMenuState;
class MicrophoneSelection;
class SessionMessages;
class TakeRecorder;

// The microphone as the dictation session shows it: the recording microphone's signal (heard,
// quiet, dead) on the pill, and the pill's microphone menu with the person's choice. Main thread only.
class MicrophoneControl {
public:
    // Writes the pill's capsule (the signal hint and levels) and microphone menu, and reads the
    // shown message for whether it offers the menu. `microphones` may be none (nothing to choose
    // from); `symbol` none: the generic symbol.
    MicrophoneControl(CapsuleState& capsule, MicMenuState& menu, const MessageState& message, SessionMessages& messages,
                      std::function<SessionPhase()> phase, std::shared_ptr<MicrophoneSelection> microphones,
                      MicMenu::Symbol symbol, Logger logger);

    const std::shared_ptr<MicrophoneSelection>& microphones() const { return m_microphones; }

    // Follows the recorder's levels (reported on its thread, handled on the main thread until
    // `life` is cancelled) and the selection's switches and reconnections.
    void start(TakeRecorder& recorder, CancelToken life);

    // A take starts recording on `input` (none: unnamed): its signal is watched unless `watched` is false.
    void beginTake(bool watched, const std::optional<QString>& input);
    // Judges the signal again (while the session records).
    void updateSignal();
    void endLevelMonitor();
    const std::optional<AudioLevelMonitor>& levelMonitor() const { return m_levelMonitor; }

    void openMenu();
    void choose(const QString& rowId);
    void dismissMenu();

private:
    void levelReported(float level, float rms);
    void closeMenu();

    CapsuleState& m_capsule;
    MicMenuState& m_menu;
    const MessageState& m_message;
    SessionMessages& m_messages;
    std::function<SessionPhase()> m_phase;
    std::shared_ptr<MicrophoneSelection> m_microphones;
    MicMenu::Symbol m_symbol;
    Logger m_log;
    std::optional<AudioLevelMonitor> m_levelMonitor;
    bool m_deadRaised = false;
};

} // namespace vq
