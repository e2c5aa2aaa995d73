#pragma once

// A process at rest, read from /proc: its resident memory and the CPU it spends over a quiet
// time after it settled, and which of its threads spent it. The floor of the resting figures is a bare Qt Quick window
// with a tray icon (bench/bare_window.cpp) on the same desktop.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace vq::bench {

struct ProcessSample {
    double cpuSeconds = 0; // user and system time so far
    double rssMiB = 0;
    // The resident memory by kind: the process's own (heap, stacks, graphics buffers in its
    // memory), the files it maps (libraries, fonts, caches) and shared memory (X images).
    double anonMiB = 0;
    double fileMiB = 0;
    double shmemMiB = 0;
};

// The user and system time of a /proc "stat" file (a process's or one of its threads'), with the
// name it gives; nothing when it cannot be read.
inline std::optional<std::pair<QByteArray, double>> cpuSecondsOf(const QString& statPath)
{
    QFile stat(statPath);
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The fields after the command name (which may hold spaces) begin after its ')'.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (close < 0 || fields.size() < 13)
        return std::nullopt;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    const qsizetype open = line.indexOf('(');
    return std::pair{line.mid(open + 1, close - open - 1),
                     (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks}; // utime, stime
}

// The process's CPU time and resident memory; nothing when it is gone.
inline std::optional<ProcessSample> sampleProcess(qint64 pid)
{
    const auto cpu = cpuSecondsOf(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!cpu || !status.open(QIODevice::ReadOnly))
        return std::nullopt;
    ProcessSample s;
    s.cpuSeconds = cpu->second;
    const std::pair<const char*, double ProcessSample::*> fields[] = {{"VmRSS:", &ProcessSample::rssMiB},
                                                                      {"RssAnon:", &ProcessSample::anonMiB},
                                                                      {"RssFile:", &ProcessSample::fileMiB},
                                                                      {"RssShmem:", &ProcessSample::shmemMiB}};
    for (const QByteArray& row : status.readAll().split('\n'))
        for (const auto& [name, field] : fields)
            if (row.startsWith(name))
                s.*field = row.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toDouble() / 1024;
    return s;
}

// The CPU seconds of each thread of the process so far, by thread id.
inline QMap<QString, std::pair<QByteArray, double>> threadSeconds(qint64 pid)
{
    QMap<QString, std::pair<QByteArray, double>> threads;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const auto cpu = cpuSecondsOf(tasks + QLatin1Char('/') + tid + QStringLiteral("/stat")))
            threads.insert(tid, *cpu);
    return threads;
}

// The resident memory of each file the process maps (a library's code, data and relocations
// together, by the file's name) and of its memory that no file backs, in MiB, read from
// /proc/PID/smaps.
struct MappingRss {
    // by file name ("libQt6Quick.so.6.4.2"); the program's own file as kProgram
    QMap<QString, double> files;
    double anonymousMiB = 0; // the heap, stacks and mappings of no file
    double sharedMiB = 0; // shared memory: /dev/shm, memfd and System V segments
};

// The row of the process's own executable, whatever its name, so two programs line up.
inline const QString kProgram = QStringLiteral("(the program's own file)");

// Where a mapping's pages belong: a file's name, or "" for memory of its own, or "shared".
inline QString mappingOwner(const QByteArray& path)
{
    if (path.startsWith("/dev/shm/") || path.startsWith("/memfd:") || path.startsWith("/SYSV"))
        return QStringLiteral("shared");
    if (!path.startsWith('/'))
        return QString(); // "", "[heap]", "[stack]", "[anon:...]", "[vvar]"...
    // A file deleted while mapped keeps its name with " (deleted)".
    QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    if (name.endsWith(" (deleted)"))
        name.chop(int(qstrlen(" (deleted)")));
    return QString::fromUtf8(name);
}

// The resident memory of `pid` by mapping; nothing when its map cannot be read.
inline std::optional<MappingRss> residentByMapping(qint64 pid)
{
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    const QString programName = mappingOwner(program.toUtf8());
    MappingRss rss;
    QString owner;
    for (const QByteArray& row : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = row.simplified().split(' ');
        if (fields.isEmpty() || fields.first().isEmpty())
            continue;
        if (!fields.first().endsWith(':')) {
            // "start-end perms offset dev inode [path]": the path may hold spaces.
            owner = fields.size() > 5 ? mappingOwner(fields.mid(5).join(' ')) : QString();
            continue;
        }
        if (fields.first() != "Rss:" || fields.size() < 2)
            continue;
        const double mib = fields.at(1).toDouble() / 1024;
        if (owner.isEmpty())
            rss.anonymousMiB += mib;
        else if (owner == QLatin1String("shared"))
            rss.sharedMiB += mib;
        else
            rss.files[owner == programName ? kProgram : owner] += mib;
    }
    return rss;
}

// A table of two processes' resident memory by mapping, side by side: the `count` files the
// first holds most of (with what the second holds of each), the rest of the files, the
// anonymous and the shared memory; one row a line, in MiB.
inline QString mappingTable(const MappingRss& first, const MappingRss& second, const QString& firstName,
                            const QString& secondName, int count = 15)
{
    QList<std::pair<double, QString>> largest;
    for (auto it = first.files.begin(); it != first.files.end(); ++it)
        largest.append({it.value(), it.key()});
    std::sort(largest.begin(), largest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const auto row = [](const QString& name, double a, double b) {
        return QStringLiteral("  %1 %2 %3\n").arg(name, -40).arg(a, 12, 'f', 1).arg(b, 12, 'f', 1);
    };
    const auto total = [](const QMap<QString, double>& files) {
        double sum = 0;
        for (const double mib : files)
            sum += mib;
        return sum;
    };
    QString table = QStringLiteral("  %1 %2 %3\n")
                        .arg(QStringLiteral("resident MiB by mapping"), -40)
                        .arg(firstName, 12)
                        .arg(secondName, 12);
    double firstShown = 0;
    double secondShown = 0;
    for (qsizetype i = 0; i < largest.size() && i < count; ++i) {
        const double theirs = second.files.value(largest[i].second);
        table += row(largest[i].second, largest[i].first, theirs);
        firstShown += largest[i].first;
        secondShown += theirs;
    }
    table += row(QStringLiteral("other files"), total(first.files) - firstShown, total(second.files) - secondShown);
    table += row(QStringLiteral("all files"), total(first.files), total(second.files));
    table += row(QStringLiteral("anonymous (heap, stacks, no file)"), first.anonymousMiB, second.anonymousMiB);
    table += row(QStringLiteral("shared memory"), first.sharedMiB, second.sharedMiB);
    return table;
}

struct Rest {
    double rssMiB = -1;
    double cpuPercent = -1; // of one core
    QString busiest; // the threads that spent the most, by name with their share ("" when none did)
    ProcessSample memory; // the resident memory at the end, by kind
    MappingRss mappings; // and by mapping

    // "anon 80.1, file 60.2, shm 1.0 MiB"
    QString memoryKinds() const
    {
        return QStringLiteral("anon %1, file %2, shm %3 MiB")
            .arg(memory.anonMiB, 0, 'f', 1)
            .arg(memory.fileMiB, 0, 'f', 1)
            .arg(memory.shmemMiB, 0, 'f', 1);
    }
};

// The threads that spent CPU between two readings, the busiest first, with their shares of a
// core over `seconds` ("VoxquillMain 0.150 %, QSGRenderThread 0.020 %").
inline QString busiestThreads(const QMap<QString, std::pair<QByteArray, double>>& before,
                              const QMap<QString, std::pair<QByteArray, double>>& after, int seconds, int count = 3)
{
    QList<std::pair<double, QByteArray>> spent;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const double was = before.contains(it.key()) ? before.value(it.key()).second : 0;
        if (const double share = (it->second - was) / seconds * 100; share > 0)
            spent.append({share, it->first});
    }
    std::sort(spent.begin(), spent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList names;
    for (qsizetype i = 0; i < spent.size() && i < count; ++i)
        names << QStringLiteral("%1 %2 %").arg(QString::fromUtf8(spent[i].second)).arg(spent[i].first, 0, 'f', 3);
    return names.join(QStringLiteral(", "));
}

// With VQ_BENCH_SMAPS_DIR set, copies the process's map of resident memory by mapping
// (/proc/PID/smaps) into that folder as <pid>.smaps, for a closer look at what it holds.
inline void keepMemoryMap(qint64 pid)
{
    const QString dir = qEnvironmentVariable("VQ_BENCH_SMAPS_DIR");
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (dir.isEmpty() || !smaps.open(QIODevice::ReadOnly))
        return;
    QDir().mkpath(dir);
    QFile kept(QDir(dir).filePath(QStringLiteral("%1.smaps").arg(pid)));
    if (kept.open(QIODevice::WriteOnly | QIODevice::Truncate))
        kept.write(smaps.readAll());
}

// Launch work (the session refresh, the dictionary, settings sync) has ended by then.
inline constexpr int kRestSettleMs = 10000;

// Lets `pid` settle, then rest for `seconds` (the event loop runs meanwhile); its resident memory
// at the end and its CPU share over the rest; nothing when it ended before.
inline std::optional<Rest> measureRest(qint64 pid, int seconds, int settleMs = kRestSettleMs)
{
    QTest::qWait(settleMs);
    const std::optional<ProcessSample> before = sampleProcess(pid);
    const auto threadsBefore = threadSeconds(pid);
    QTest::qWait(seconds * 1000);
    const std::optional<ProcessSample> after = sampleProcess(pid);
    const auto threadsAfter = threadSeconds(pid);
    const std::optional<MappingRss> mappings = residentByMapping(pid);
    keepMemoryMap(pid);
    if (!before || !after || !mappings)
        return std::nullopt;
    return Rest{after->rssMiB, (after->cpuSeconds - before->cpuSeconds) / seconds * 100,
                busiestThreads(threadsBefore, threadsAfter, seconds), *after, *mappings};
}

} // namespace vq::bench
