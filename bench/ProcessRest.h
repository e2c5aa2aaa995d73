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

// One thread's CPU time and wake-ups so far. The time is the scheduler's own count in
// nanoseconds (schedstat): the ticks of "stat" are 10 ms, as much as a resting minute's whole
// goal spends in a second. Each voluntary context switch is a wait the thread was woken from.
struct ThreadSample {
    QByteArray name;
    double cpuSeconds = 0;
    qint64 wakeUps = 0;
};

// A /proc file's whole text; empty when it cannot be read.
inline QByteArray procText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The threads of the process so far, by thread id.
inline QMap<QString, ThreadSample> threadSamples(qint64 pid)
{
    QMap<QString, ThreadSample> threads;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = tasks + QLatin1Char('/') + tid + QLatin1Char('/');
        const auto stat = cpuSecondsOf(dir + QStringLiteral("stat"));
        if (!stat)
            continue;
        ThreadSample t{stat->first, stat->second, 0};
        bool precise = false;
        if (const double ns = procText(dir + QStringLiteral("schedstat")).split(' ').value(0).toDouble(&precise);
            precise)
            t.cpuSeconds = ns / 1e9;
        for (const QByteArray& row : procText(dir + QStringLiteral("status")).split('\n'))
            if (row.startsWith("voluntary_ctxt_switches:"))
                t.wakeUps = row.mid(row.indexOf(':') + 1).trimmed().toLongLong();
        threads.insert(tid, t);
    }
    return threads;
}

// What each thread spent between two readings, the busiest first: its share of a core over
// `seconds` and its wake-ups a second. Threads of the same name are one row.
struct ThreadSpend {
    QByteArray name;
    double cpuPercent = 0;
    double wakeUpsPerSecond = 0;
};

inline QList<ThreadSpend> threadSpends(const QMap<QString, ThreadSample>& before,
                                       const QMap<QString, ThreadSample>& after, int seconds)
{
    QMap<QByteArray, ThreadSpend> byName;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const ThreadSample was = before.value(it.key(), ThreadSample{it->name, 0, 0});
        ThreadSpend& row = byName[it->name];
        row.name = it->name;
        row.cpuPercent += (it->cpuSeconds - was.cpuSeconds) / seconds * 100;
        row.wakeUpsPerSecond += double(it->wakeUps - was.wakeUps) / seconds;
    }
    QList<ThreadSpend> spends = byName.values();
    std::sort(spends.begin(), spends.end(), [](const auto& a, const auto& b) { return a.cpuPercent > b.cpuPercent; });
    return spends;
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
    QList<ThreadSpend> threads; // every thread, the busiest first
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

// The threads that spent CPU, the busiest first, with their shares of a core
// ("VoxquillMain 0.050 %, vq-pointer 0.020 %").
inline QString busiestThreads(const QList<ThreadSpend>& spends, int count = 3)
{
    QStringList names;
    for (const ThreadSpend& t : spends)
        if (t.cpuPercent > 0 && names.size() < count)
            names << QStringLiteral("%1 %2 %").arg(QString::fromUtf8(t.name)).arg(t.cpuPercent, 0, 'f', 3);
    return names.join(QStringLiteral(", "));
}

// A table of the threads of a rest, one a line: the share of a core and the wake-ups a second,
// and their sums.
inline QString threadTable(const QList<ThreadSpend>& spends, const QString& title)
{
    const auto row = [](const QString& name, double percent, double wakeUps) {
        return QStringLiteral("  %1 %2 %3\n").arg(name, -40).arg(percent, 12, 'f', 4).arg(wakeUps, 12, 'f', 1);
    };
    QString table = QStringLiteral("  %1 %2 %3\n")
                        .arg(title, -40)
                        .arg(QStringLiteral("% of a core"), 12)
                        .arg(QStringLiteral("wake-ups/s"), 12);
    double percent = 0;
    double wakeUps = 0;
    for (const ThreadSpend& t : spends) {
        table += row(QString::fromUtf8(t.name), t.cpuPercent, t.wakeUpsPerSecond);
        percent += t.cpuPercent;
        wakeUps += t.wakeUpsPerSecond;
    }
    return table + row(QStringLiteral("all threads"), percent, wakeUps);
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
    const auto threadsBefore = threadSamples(pid);
    QTest::qWait(seconds * 1000);
    const std::optional<ProcessSample> after = sampleProcess(pid);
    const auto threadsAfter = threadSamples(pid);
    const std::optional<MappingRss> mappings = residentByMapping(pid);
    keepMemoryMap(pid);
    if (!before || !after || !mappings)
        return std::nullopt;
    const QList<ThreadSpend> threads = threadSpends(threadsBefore, threadsAfter, seconds);
    return Rest{after->rssMiB,
                (after->cpuSeconds - before->cpuSeconds) / seconds * 100,
                busiestThreads(threads),
                threads,
                *after,
                *mappings};
}

} // namespace vq::bench
