#pragma once

// A process at rest, read from /proc: its resident memory and the CPU it spends over a quiet
// time after it settled. The floor of the resting figures is a bare Qt Quick window with a tray
// icon (bench/bare_window.cpp) on the same desktop.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

#include <unistd.h>

#include <optional>

namespace vq::bench {

struct ProcessSample {
    double cpuSeconds = 0; // user and system time so far
    double rssMiB = 0;
};

// The process's CPU time and resident memory; nothing when it is gone.
inline std::optional<ProcessSample> sampleProcess(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!stat.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The fields after the command name (which may hold spaces) begin after its ')'.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    ProcessSample s;
    s.cpuSeconds = (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks; // utime, stime
    for (const QByteArray& row : status.readAll().split('\n'))
        if (row.startsWith("VmRSS:"))
            s.rssMiB = row.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return s;
}

struct Rest {
    double rssMiB = -1;
    double cpuPercent = -1; // of one core
};

// Launch work (the session refresh, the dictionary, settings sync) has ended by then.
inline constexpr int kRestSettleMs = 10000;

// Lets `pid` settle, then rest for `seconds` (the event loop runs meanwhile); its resident memory
// at the end and its CPU share over the rest; nothing when it ended before.
inline std::optional<Rest> measureRest(qint64 pid, int seconds, int settleMs = kRestSettleMs)
{
    QTest::qWait(settleMs);
    const std::optional<ProcessSample> before = sampleProcess(pid);
    QTest::qWait(seconds * 1000);
    const std::optional<ProcessSample> after = sampleProcess(pid);
    if (!before || !after)
        return std::nullopt;
    return Rest{after->rssMiB, (after->cpuSeconds - before->cpuSeconds) / seconds * 100};
}

} // namespace vq::bench
