#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vq {

// Starting this application again. The new process is started by argument vector (no shell
// reads the path) and told this process's id; before it asks for the single instance, it waits
// for that process to end (at most kWaitMs), so the hand-off to a running instance does not
// swallow it.
class Relaunch {
public:
    static constexpr qint64 kWaitMs = 10'000;
    static constexpr qint64 kPollMs = 50;
    static constexpr const char* kAfterPidOption = "--after-pid";

    // The arguments that start the new process after `pid`.
    static QStringList arguments(qint64 pid, const QStringList& extra = {});
    // Starts `program` with arguments(pid, extra); true when it started.
    static bool start(const QString& program, qint64 pid, const QStringList& extra = {});
    // The process id a command line says to wait for.
    static std::optional<qint64> awaitedPid(const QStringList& arguments);
    // Waits until `isAlive(pid)` is false, sleeping kPollMs at a time; false when kWaitMs passed.
    static bool waitForExit(qint64 pid, const std::function<bool(qint64)>& isAlive,
                            const std::function<void(qint64 ms)>& sleep);
    // Whether a process of this id exists now.
    static bool processExists(qint64 pid);
};

} // namespace vq
