/*
 * Keeps just enough state between calls to tell a deliberate press from a bounce or an echo, on
 * times the caller passes in.
 */
#include "hotkeys/ChordGate.h"

namespace vq {

ChordGate::Decision ChordGate::observe(quint64 flags, quint64 required, quint64 nowMs)
{
    using Kind = Decision::Kind;
    if (required == 0)
        return {};
    const quint64 down = flags & required;
    if (down == required) {
        if (fullyHeld)
            return {};
        fullyHeld = true;
        if (!armed)
            return {Kind::bounce, std::nullopt};
        armed = false;
        // After a release at 1000, a press at 1099 bounces with 99 and one at 1100 fires. The very
        // first press has no release to measure from and fires.
        if (!releasedAtMs || nowMs - *releasedAtMs >= kDebounceMs)
            return {Kind::fire, std::nullopt};
        return {Kind::bounce, nowMs - *releasedAtMs};
    }
    if (down != 0 || armed) {
        fullyHeld = false;
        return {};
    }
    armed = true;
    releasedAtMs = nowMs;
    fullyHeld = false;
    return {Kind::rearmed, std::nullopt};
}

std::optional<quint64> RestartGuard::takeEcho(quint64 nowMs)
{
    const std::optional<quint64> ended = endedAtMs;
    endedAtMs.reset();
    if (!ended || nowMs < *ended || nowMs - *ended >= kEchoMs)
        return std::nullopt;
    return nowMs - *ended;
}

} // namespace vq
