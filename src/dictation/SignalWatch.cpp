/*
 * Turns a level monitor's state into one verdict, the first match winning: sound heard, then dead,
 * then quiet.
 */
#include "dictation/SignalWatch.h"

namespace vq {

SignalWatch::Verdict SignalWatch::judge(const AudioLevelMonitor& monitor, double now)
{
    if (monitor.heardSound)
        return Verdict::soundHeard;
    // With no live frame yet the wait counts from the start, so a silent device is dead at 2.5 s
    // and never reaches the 4 s hint.
    if (now - monitor.lastLiveFrameAt.value_or(monitor.startedAt) >= kDeadAfterSeconds)
        return Verdict::dead;
    if (now - monitor.startedAt >= kQuietHintAfterSeconds)
        return Verdict::quiet;
    return Verdict::none;
}

} // namespace vq
