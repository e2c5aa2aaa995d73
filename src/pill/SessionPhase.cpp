/*
 * Maps each session phase to a fixed log string, with the two recording phases sharing a
 * "recording-" prefix; a value outside the enum gives a null string.
 */
#include "pill/SessionPhase.h"

namespace vq {

QString phaseName(SessionPhase phase)
{
    switch (phase) {
    case SessionPhase::recordingHold: return QStringLiteral("recording-hold");
    case SessionPhase::recordingHandsFree: return QStringLiteral("recording-handsFree");
    case SessionPhase::idle: return QStringLiteral("idle");
    case SessionPhase::starting: return QStringLiteral("starting");
    case SessionPhase::transcribing: return QStringLiteral("transcribing");
    }
    return {};
}

} // namespace vq
