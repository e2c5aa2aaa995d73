#pragma once

#include "core/Logger.h"

#include <QtGlobal>

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vq {

// How long the application takes from the event tap seeing a dictate key go down to the later
// milestones of the take. Each milestone counts once per press and only within 5 s of it; a
// counted one is written as a debug line ("pill ordered in +23.4 ms"). Times are nanoseconds of
// the raw monotonic clock (Clock::rawNanoseconds), the press clock of the tap.
class PressLatency {
public:
    // The milestones marked along the road of a take.
    static constexpr std::string_view mainThread = "main thread";
    static constexpr std::string_view beginRecording = "beginRecording";
    static constexpr std::string_view captureRunning = "capture running";
    static constexpr std::string_view contextSnapshot = "context snapshot";
    static constexpr std::string_view pillOrderedIn = "pill ordered in";
    static constexpr std::string_view pillRevealed = "pill revealed";
    static constexpr std::string_view firstFrame = "first frame";

    static constexpr quint64 kWindowNs = 5'000'000'000ull;

    static PressLatency& shared();

    // A dictate press seen by the tap at `atNs`: starts a new measurement. Event-tap thread.
    static void pressed(quint64 atNs) { shared().press(atNs); }
    // A milestone reached at `atNs`, or now. Any thread.
    static void mark(std::string_view name, std::optional<quint64> atNs = std::nullopt) { shared().reach(name, atNs); }

    void press(quint64 atNs);
    void reach(std::string_view name, std::optional<quint64> atNs);

private:
    void report(std::string_view name, double ms) const;

    Logger m_log{QStringLiteral("PressLatency")};
    std::mutex m_lock;
    quint64 m_pressNs = 0; // 0 until the first press
    std::set<std::string, std::less<>> m_marked;
};

} // namespace vq
