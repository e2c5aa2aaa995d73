#pragma once

#include <QString>

namespace vq {

// Where the dictation session stands: recording (held or hands-free), starting a take, or at
// rest (idle, or only delivering takes already recorded).
enum class SessionPhase {
    recordingHold,
    recordingHandsFree,
    idle,
    starting,
    transcribing
};

inline bool isRecording(SessionPhase phase)
{
    return phase == SessionPhase::recordingHold || phase == SessionPhase::recordingHandsFree;
}

inline bool isAtRest(SessionPhase phase) { return phase == SessionPhase::idle || phase == SessionPhase::transcribing; }

// The phase's name in the log.
QString phaseName(SessionPhase phase);

} // namespace vq
