#pragma once

#include <QtGlobal>

#include <optional>

namespace vq {

// Fires a gesture bound to a chord of modifier keys once per full press, ignoring key bounce: after
// firing, the chord must be released completely (the gate rearms) and pressed again at least
// kDebounceMs after that release. Times are the tap's matching clock (monotonic milliseconds).
struct ChordGate {
    static constexpr quint64 kDebounceMs = 100;

    struct Decision {
        enum class Kind {
            fire, // fully held while armed, not within kDebounceMs of the rearm
            rearmed, // all keys up for the first time since it fired or bounced
            unchanged, // nothing to report
            bounce, // fully held but ignored; see bounceMs
        };
        Kind kind = Kind::unchanged;
        // For a bounce: the ms since the rearm (0 to 99) when it came too soon; none when the chord
        // was never fully released since it last fired or bounced.
        std::optional<quint64> bounceMs = std::nullopt;

        bool operator==(const Decision&) const = default;
    };

    bool armed = true;
    std::optional<quint64> releasedAtMs; // when the gate was last rearmed
    bool fullyHeld = false;

    // One modifier change: `flags` the event's flags, `required` the chord's device mask.
    Decision observe(quint64 flags, quint64 required, quint64 nowMs);

    bool operator==(const ChordGate&) const = default;
};

// Lets the dictation session ignore the echo of the hands-free toggle that ended a take.
struct RestartGuard {
    static constexpr quint64 kEchoMs = 250;

    // The matching clock at which a hands-free toggle ended a take.
    std::optional<quint64> endedAtMs;

    void noteEnded(quint64 nowMs) { endedAtMs = nowMs; }
    // For every hands-free toggle: clears the guard (it is used once) and answers the ms since the
    // take ended when the toggle is its echo (0 to 249 ms), else none.
    std::optional<quint64> takeEcho(quint64 nowMs);

    bool operator==(const RestartGuard&) const = default;
};

} // namespace vq
