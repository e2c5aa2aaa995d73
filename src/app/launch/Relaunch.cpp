/*
 * Starts another copy of the program that waits for this one to end: start() passes the old
 * process's id behind an option, awaitedPid() reads it back, and waitForExit() polls it.
 */
#include "app/launch/Relaunch.h"

#include <QProcess>

#include <cerrno>
#include <csignal>

namespace vq {

QStringList Relaunch::arguments(qint64 pid, const QStringList& extra)
{
    return QStringList{QString::fromLatin1(kAfterPidOption), QString::number(pid)} + extra;
}

bool Relaunch::start(const QString& program, qint64 pid, const QStringList& extra)
{
    return QProcess::startDetached(program, arguments(pid, extra));
}

std::optional<qint64> Relaunch::awaitedPid(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QString::fromLatin1(kAfterPidOption));
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    bool ok = false;
    const qint64 pid = arguments[at + 1].toLongLong(&ok);
    // Zero and negative numbers are refused because kill() takes them as groups of processes, not
    // one.
    if (!ok || pid <= 0)
        return std::nullopt;
    return pid;
}

bool Relaunch::waitForExit(qint64 pid, const std::function<bool(qint64)>& isAlive,
                           const std::function<void(qint64 ms)>& sleep)
{
    // Only the sleeps are counted: 10,000 ms at 50 ms each allows 200 of them, then one last
    // check.
    for (qint64 waited = 0; waited < kWaitMs; waited += kPollMs) {
        if (!isAlive(pid))
            return true;
        sleep(kPollMs);
    }
    return !isAlive(pid);
}

// Signal 0 delivers nothing and only tests the id; EPERM means the process exists but may not be
// signalled.
bool Relaunch::processExists(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

} // namespace vq
