// A long day of faults together, on the same real peers as EndToEndTest.cpp: a seeded sequence of
// takes, held and hands-free, each meeting none or one fault (the service overloaded until the
// retry ladder ends, stalled past the time-out, cut off mid-answer, a slow whole-take answer
// racing the stream, the microphone pulled out, the service killed and started again, the
// application killed and launched again). After every take, read by peers that are not the
// application: the take's words are in mousepad exactly once, or the take waits in the history
// with its recording and its retry lands it once; the clipboard holds what it held; every file in
// the data folders reads whole. At the end the process's memory and its CPU at rest are back.
//
// VQ_STORM_TAKES and VQ_STORM_SEED choose the run (`make storm TAKES=N SEED=S`); a failure names
// the seed and the take.
#include "EndToEndTest.h"
#include "WindowReader.h"

#include "core/Defaults.h"
#include "history/HistoryEntry.h"
#include "history/HistoryTotals.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "support/FakeService.h"
#include "support/PipeMicrophone.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <unistd.h>

using namespace vq;
using namespace vq::test;

namespace {

constexpr const char* kChunk = "/api/v1/transcribe/chunk";
constexpr int kHoldMs = 2500;

enum class Fault {
    none,
    overloaded, // 503 until the retry ladder ends
    stalled, // no answer: the client's time-out ends each attempt
    cutAnswer, // the connection dropped half-way through the answer
    slowWholeTake, // the stream's slices late, so the whole take races it, slow too
    micPulled, // the microphone pulled out half-way through the take, then put back
    serviceKilled, // the service dies on the take's request and is started again on its port
    appKilled, // SIGKILL while the ladder waits, then launched again
};

struct FaultKind {
    Fault fault;
    const char* name;
};

const FaultKind kFaults[] = {
    {Fault::none, "none"},
    {Fault::overloaded, "503 to the end"},
    {Fault::stalled, "stall"},
    {Fault::cutAnswer, "cut mid-answer"},
    {Fault::slowWholeTake, "slow race"},
    {Fault::micPulled, "mic pulled"},
    {Fault::serviceKilled, "service killed"},
    {Fault::appKilled, "app killed"},
};

const char* nameOf(Fault fault)
{
    for (const FaultKind& k : kFaults)
        if (k.fault == fault)
            return k.name;
    return "?";
}

struct Planned {
    int number;
    bool handsFree;
    Fault fault;
};

// The run: every fault once, in a seeded order (the application's kill first, so the process
// that meets the rest lives through most of the run), then seeded faults, half the takes clean.
std::vector<Planned> planOf(int takes, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<Fault> cover;
    for (const FaultKind& k : kFaults)
        if (k.fault != Fault::none && k.fault != Fault::appKilled)
            cover.push_back(k.fault);
    std::shuffle(cover.begin(), cover.end(), random);
    cover.insert(cover.begin(), Fault::appKilled);
    std::vector<Planned> plan;
    for (int n = 1; n <= takes; ++n) {
        Fault fault = Fault::none;
        // The first take is clean: the rest measure against it.
        if (n >= 2 && size_t(n - 2) < cover.size())
            fault = cover[size_t(n - 2)];
        else if (n >= 2 && random.bounded(2) == 1)
            fault = kFaults[1 + random.bounded(int(std::size(kFaults)) - 1)].fault;
        plan.push_back({n, random.bounded(3) == 0, fault});
    }
    return plan;
}

QJsonObject route(const char* method, const char* path, const QString& behaviour, int status = 200, int delayMs = 0)
{
    QJsonObject r{{QStringLiteral("method"), QLatin1String(method)},
                  {QStringLiteral("path"), QLatin1String(path)},
                  {QStringLiteral("behaviour"), behaviour},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("json"), QJsonObject{{QStringLiteral("error"), QStringLiteral("overloaded")}}}};
    if (delayMs > 0)
        r.insert(QStringLiteral("delayMs"), delayMs);
    return r;
}

// The account endpoint down: the outage message stays up until the person's retry.
QJsonObject accountDown() { return route("GET", "/api/v1/me", QStringLiteral("respond"), 503); }

QJsonArray routesFor(Fault fault)
{
    const char* post = "POST";
    switch (fault) {
    case Fault::overloaded: return {route(post, kTranscribe, QStringLiteral("respond"), 503), accountDown()};
    case Fault::stalled: return {route(post, kTranscribe, QStringLiteral("stall")), accountDown()};
    case Fault::cutAnswer: {
        QJsonObject cut{{QStringLiteral("method"), QLatin1String(post)},
                        {QStringLiteral("path"), QLatin1String(kTranscribe)},
                        {QStringLiteral("behaviour"), QStringLiteral("cut")},
                        {QStringLiteral("once"), true},
                        {QStringLiteral("json"), QJsonObject{{QStringLiteral("text"), QStringLiteral("cut short")}}}};
        return {cut};
    }
    case Fault::slowWholeTake:
        return {route(post, kChunk, QStringLiteral("asBefore"), 200, 3000),
                route(post, kTranscribe, QStringLiteral("asBefore"), 200, 3500)};
    case Fault::serviceKilled: return {route(post, kTranscribe, QStringLiteral("exit"))};
    case Fault::appKilled: return {route(post, kTranscribe, QStringLiteral("respond"), 503)};
    case Fault::none:
    case Fault::micPulled: return {};
    }
    return {};
}

int countOf(const QString& haystack, const QString& needle)
{
    int count = 0;
    for (qsizetype at = haystack.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
         at = haystack.indexOf(needle, at + needle.size(), Qt::CaseInsensitive))
        ++count;
    return count;
}

// Resident memory in kB and CPU ticks (user and system) of a process, from /proc.
qint64 residentKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

qint64 cpuTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // The fields after the command's closing parenthesis: state is the 3rd, utime the 14th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Percent of one core the process uses at rest: the quietest of three windows of a second, so a
// moment of work the desktop asks for (a repaint, a probe) does not count as rest.
double restingCpu(qint64 pid)
{
    double quietest = 1e9;
    for (int window = 0; window < 3; ++window) {
        const qint64 before = cpuTicks(pid);
        QElapsedTimer timer;
        timer.start();
        QTest::qWait(1000); // the measuring window itself
        const qint64 ticks = cpuTicks(pid) - before;
        quietest = std::min(quietest,
                            100.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / (double(timer.elapsed()) / 1000));
    }
    return quietest;
}

// What is wrong with a file the application keeps ("" when it reads whole): JSON files parse (the
// history's entries and totals through their own decoders), JSON-lines files parse line by line,
// recordings are WAVs whose sizes agree with the file.
QString unreadable(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be opened");
    const QByteArray bytes = f.readAll();
    QJsonParseError error{};
    if (path.endsWith(QLatin1String(".json"))) {
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return error.errorString();
        // The history's own files, read by the application's own decoders.
        if (path.endsWith(QLatin1String("/history.json"))) {
            for (const QJsonValue& entry : document.array())
                if (const auto decoded = HistoryEntry::fromJson(entry); !decoded)
                    return QStringLiteral("an entry: ") + decoded.error().reason;
        } else if (path.endsWith(QLatin1String("/totals.json"))) {
            if (const auto decoded = HistoryTotals::fromJson(document.object()); !decoded)
                return decoded.error().reason;
        }
        return {};
    }
    if (path.endsWith(QLatin1String(".jsonl"))) {
        for (const QByteArray& line : bytes.split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            QJsonDocument::fromJson(line, &error);
            if (error.error != QJsonParseError::NoError)
                return QStringLiteral("a line: ") + error.errorString();
        }
        return {};
    }
    if (path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive)) {
        const QByteArray pcm = FakeService::pcmOf(bytes);
        if (bytes.size() < 44 || pcm.isEmpty())
            return QStringLiteral("not a WAV with samples");
        const quint32 riff = quint32(quint8(bytes[4])) | quint32(quint8(bytes[5])) << 8 |
            quint32(quint8(bytes[6])) << 16 | quint32(quint8(bytes[7])) << 24;
        if (qint64(riff) + 8 != bytes.size())
            return QStringLiteral("its RIFF size says %1 bytes, the file has %2").arg(riff + 8).arg(bytes.size());
        return {};
    }
    return {};
}

QStringList unreadableFiles()
{
    QStringList bad;
    for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
        const QString root = qEnvironmentVariable(folder);
        if (root.isEmpty())
            continue;
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (const QString problem = unreadable(path); !problem.isEmpty())
                bad.append(path + QStringLiteral(": ") + problem);
        }
    }
    return bad;
}

enum class Outcome {
    landed, // in mousepad once
    keptAndRetried, // failed for good or killed, kept with its recording, and its retry delivered once
    lost,
};

const char* nameOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::landed: return "landed once";
    case Outcome::keptAndRetried: return "kept, retried, landed once";
    case Outcome::lost: return "LOST";
    }
    return "?";
}

struct Record {
    Planned planned;
    Outcome outcome = Outcome::lost;
    int pasted = 0;
    qint64 pid = 0;
    qint64 rssKb = 0;
    qint64 ms = 0;
};

class StormTest : public EndToEndTest {
protected:
    // F9 in the stored (position-based) key codes.
    static constexpr quint16 kF9 = 101;

    void SetUp() override
    {
        // A small quarantine for the application, freed memory given back to the system every
        // second, and short allocation stacks (the sanitizer keeps every distinct one for good):
        // under AddressSanitizer the resident size then follows what the application holds, not
        // what the sanitizer keeps aside.
        const QByteArray asan = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS",
                asan + (asan.isEmpty() ? "" : ":") +
                    "quarantine_size_mb=4:thread_local_quarantine_size_kb=64:allocator_release_to_os_interval_ms=1000:"
                    "malloc_context_size=2");
        EndToEndTest::SetUp();
    }

    // Sends this take's faults and text to the fake.
    bool setFaults(const QJsonArray& routes, const QString& text)
    {
        const QString body = desktop.peerPath(QStringLiteral("faults.json"));
        QFile f(body);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("routes"), routes}, {QStringLiteral("transcript"), text}})
                    .toJson(QJsonDocument::Compact));
        f.close();
        return run(QStringLiteral("curl"),
                   {QStringLiteral("-sf"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-X"),
                    QStringLiteral("POST"), QStringLiteral("-H"), QStringLiteral("Content-Type: application/json"),
                    QStringLiteral("--data-binary"), QLatin1Char('@') + body,
                    desktop.origin() + QLatin1String(FakeService::kFaultsPath)}) == 0;
    }

    void handsFreeTake(int ms, const std::function<void()>& midway)
    {
        const int before = int(appLog().count("take started \xe2\x80\x94 hands-free"));
        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        EXPECT_TRUE(waitUntil([&] { return appLog().count("take started \xe2\x80\x94 hands-free") > before; }, 15000))
            << "the hands-free key did not start a take";
        QTest::qWait(ms / 2);
        if (midway)
            midway();
        QTest::qWait(ms - ms / 2);
        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
    }

    // Closes the main window as its close button would, and waits until it is gone.
    static bool closeMainWindow()
    {
        const auto mainWindow = [] {
            const QMap<QString, int> shown = visibleWindows(QStringLiteral("Voxquill"));
            for (auto it = shown.begin(); it != shown.end(); ++it)
                if (it.value() >= 900)
                    return it.key();
            return QString();
        };
        return waitUntil(
            [&] {
                const QString window = mainWindow();
                if (window.isEmpty())
                    return true;
                closeWindow(window);
                // A close asked before the window manager took the window in is lost: asked again.
                waitUntil([&] { return mainWindow().isEmpty(); }, 1000);
                return false;
            },
            20000);
    }

    void relaunch()
    {
        ASSERT_NO_FATAL_FAILURE(desktop.startApp());
        ASSERT_TRUE(appLogHas("Event tap installed on its own thread")) << appLog().toStdString();
        ASSERT_TRUE(editor.focus()) << "mousepad lost the focus to the application";
    }

    // One take with its fault, and what became of it.
    void runTake(Record& record)
    {
        const Planned& p = record.planned;
        const QString text = QStringLiteral("Storm take %1 is here.").arg(p.number);
        const Fault fault = p.fault;
        QElapsedTimer took;
        took.start();
        ASSERT_TRUE(setFaults(routesFor(fault), text)) << "the fake did not take the faults";
        const int outagesBefore = int(appLog().count("message pill.msg.outage raised"));
        const int laddersBefore = int(appLog().count("Dictation try 1 unavailable"));
        const int sentBefore = requestsTo(desktop, kTranscribe);
        QSet<QString> waitingBefore; // entries a killed launch kept
        for (const QJsonObject& e : failedEntries())
            waitingBefore.insert(e.value(QStringLiteral("id")).toString());
        const auto newlyFailed = [&] {
            QList<QJsonObject> fresh;
            for (const QJsonObject& e : failedEntries())
                if (!waitingBefore.contains(e.value(QStringLiteral("id")).toString()))
                    fresh.append(e);
            return fresh;
        };

        QString module;
        std::function<void()> midway;
        if (fault == Fault::micPulled) {
            const QString source = QStringLiteral("vq_storm_mic_%1").arg(p.number);
            module = plugPipeMicrophone(source, QStringLiteral("Storm-Mic"));
            ASSERT_FALSE(module.isEmpty());
            ASSERT_EQ(run(QStringLiteral("pactl"), {QStringLiteral("set-default-source"), source}), 0);
            midway = [&] { EXPECT_EQ(run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module}), 0); };
        }
        if (p.handsFree)
            handsFreeTake(kHoldMs, midway);
        else
            take(kHoldMs, midway);
        if (fault == Fault::micPulled) // put back: the usual microphone is the default again
            pactl({QStringLiteral("set-default-source"), qEnvironmentVariable("VQ_PULSE_MIC")});

        if (fault == Fault::serviceKilled) {
            ASSERT_TRUE(waitUntil([&] { return requestsTo(desktop, kTranscribe) > sentBefore; }, kDeliveryMs))
                << "the take was never sent";
            ASSERT_NO_FATAL_FAILURE(desktop.restartService(serviceArguments()));
            ASSERT_TRUE(setFaults({}, text));
        }
        if (fault == Fault::appKilled) {
            // Killed while the ladder waits, once the take is filed with its recording.
            const auto kept = [&] {
                const QList<QJsonObject> failed = newlyFailed();
                return std::any_of(failed.begin(), failed.end(),
                                   [](const QJsonObject& e) { return QFile(recordingOf(e)).size() > 44 + 32000; });
            };
            ASSERT_TRUE(
                waitUntil([&] { return appLog().count("Dictation try 1 unavailable") > laddersBefore; }, kDeliveryMs))
                << "the ladder never waited";
            ASSERT_TRUE(waitUntil(kept, 15000)) << "the waiting take was not filed with its recording";
            desktop.killApp();
            ASSERT_TRUE(setFaults({}, text));
            ASSERT_NO_FATAL_FAILURE(relaunch());
            // The clipboard the killed process served as it was restored after its last paste
            // went with it (a display's selection lives in its owner): the person copies again.
            ASSERT_NO_FATAL_FAILURE(seedClipboard());
            ASSERT_TRUE(kept()) << "the relaunch lost the kept take";
            // The person retries it from the history in the main window.
            WindowReader window(desktop);
            ASSERT_TRUE(window.openWindow()) << "the main window did not open";
            ASSERT_TRUE(window.press(QStringLiteral("Try again"))) << "the history offers no retry";
            EXPECT_TRUE(waitUntil([&] { return historyHasText(text) && newlyFailed().isEmpty(); }, kDeliveryMs))
                << "the retry did not complete the kept take";
            record.outcome = historyHasText(text) ? Outcome::keptAndRetried : Outcome::lost;
            record.pasted = countOf(editor.text(), text);
            record.ms = took.elapsed();
            EXPECT_TRUE(closeMainWindow()) << "the main window did not close";
            EXPECT_TRUE(editor.focus()) << "mousepad did not take the focus back";
            return;
        }

        const auto pasted = [&] { return countOf(editor.text(), text); };
        const auto outage = [&] { return appLog().count("message pill.msg.outage raised") > outagesBefore; };
        // A stall waits out the client's time-out on each attempt.
        const int patience = fault == Fault::stalled ? 4 * kDeliveryMs : 2 * kDeliveryMs;
        ASSERT_TRUE(waitUntil([&] { return pasted() > 0 || outage(); }, patience))
            << "the take neither landed nor failed for good";
        if (pasted() == 0) {
            const QList<QJsonObject> failed = newlyFailed();
            ASSERT_EQ(failed.size(), 1) << "the failed take is not in the history once";
            ASSERT_GT(QFile(recordingOf(failed.first())).size(), 44 + 32000) << "no recording kept for the failed take";
            // The account stays down, so the message waits for the person's retry.
            ASSERT_TRUE(setFaults({accountDown()}, text));
            // A press that finds no Retry presses nothing (the message may be laid out again
            // just then), so it is tried again while the message stands.
            EXPECT_TRUE(
                waitUntil([&] { return pressPillButton(QStringLiteral("Retry")) == QLatin1String("Retry"); }, 15000))
                << readPill().toStdString();
            EXPECT_TRUE(waitUntil([&] { return pasted() > 0; }, kDeliveryMs)) << "the retry did not land";
            ASSERT_TRUE(setFaults({}, text));
            record.outcome = pasted() > 0 ? Outcome::keptAndRetried : Outcome::lost;
        } else {
            record.outcome = Outcome::landed;
        }
        // Filed, nothing waits: a second paste would have come by now.
        EXPECT_TRUE(waitUntil([&] { return historyHasText(text) && newlyFailed().isEmpty(); }, 15000))
            << "the history entry was not completed";
        record.pasted = pasted();
        record.ms = took.elapsed();
    }
};

TEST_F(StormTest, EveryTakeIsDeliveredOnceOrKeptThroughAStormOfFaults)
{
    const int takes = qEnvironmentVariableIsSet("VQ_STORM_TAKES") ? qEnvironmentVariableIntValue("VQ_STORM_TAKES") : 20;
    // The suite's seed meets every fault and only one stall, which waits out the client's time-out.
    const quint32 seed = qEnvironmentVariableIsSet("VQ_STORM_SEED")
        ? quint32(qEnvironmentVariableIntValue("VQ_STORM_SEED"))
        : 218;
    const std::vector<Planned> plan = planOf(takes, seed);
    {
        Defaults defaults(Defaults::defaultFilePath());
        PreferenceStore preferences{defaults};
        ShortcutSettings shortcutSettings{preferences};
        shortcutSettings.setHandsFree({Shortcut::key(kF9)});
    }
    ASSERT_NO_FATAL_FAILURE(seedClipboard());
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const qint64 firstPid = desktop.app().processId();
    const double cpuBefore = restingCpu(firstPid);

    std::vector<Record> records;
    for (const Planned& p : plan) {
        SCOPED_TRACE(QStringLiteral("seed %1, take %2 of %3 (%4, %5)")
                         .arg(seed)
                         .arg(p.number)
                         .arg(takes)
                         .arg(QLatin1String(nameOf(p.fault)),
                              p.handsFree ? QStringLiteral("hands-free") : QStringLiteral("held"))
                         .toStdString());
        Record record{p};
        runTake(record);
        record.pid = desktop.app().processId();
        record.rssKb = residentKb(record.pid);
        records.push_back(record);
        std::printf("take %3d  %-10s  %-15s  %-28s  %6.1f s  %7lld kB\n", p.number, p.handsFree ? "hands-free" : "held",
                    nameOf(p.fault), nameOf(record.outcome), double(record.ms) / 1000, record.rssKb);
        std::fflush(stdout);
        if (HasFatalFailure() || record.outcome == Outcome::lost) {
            ADD_FAILURE() << "take " << p.number << " lost\n" << appLog().toStdString();
            break;
        }
        EXPECT_LE(record.pasted, 1) << "pasted " << record.pasted << " times; mousepad holds \""
                                    << editor.text().toStdString() << "\"";
        EXPECT_TRUE(waitUntil([&] { return clipboard(QStringLiteral("UTF8_STRING")) == clipText; }, 10000))
            << "the clipboard holds \"" << clipboard(QStringLiteral("UTF8_STRING")).toStdString() << "\"";
        EXPECT_EQ(unreadableFiles(), QStringList());
    }
    // At rest: nothing on the pill (a message or a card draws while it shows).
    const bool rested = waitUntil([&] { return readPill() == QLatin1String("{}"); }, 30000);
    const double cpuAfter = restingCpu(desktop.app().processId());

    // The summary: faults met, outcomes, memory within each launch, CPU at rest.
    std::map<std::string, int> faults;
    std::map<std::string, int> outcomes;
    int twice = 0;
    for (const Record& r : records) {
        ++faults[nameOf(r.planned.fault)];
        ++outcomes[nameOf(r.outcome)];
        twice += r.pasted > 1 ? 1 : 0;
    }
    std::printf("\nstorm: seed %u, %zu of %d takes\n", seed, records.size(), takes);
    for (const auto& [name, count] : faults)
        std::printf("  fault %-16s %d\n", name.c_str(), count);
    for (const auto& [name, count] : outcomes)
        std::printf("  %-30s %d\n", name.c_str(), count);
    std::printf("  pasted twice                   %d\n", twice);
    // Memory is compared within one launch (a relaunched process starts afresh): its resident
    // size after its last take against the size after the first tenth of its takes, and not
    // before the storm has met every kind of fault once (what a path builds the first time it
    // runs, it keeps: that is not growth).
    int coveredAt = int(records.size());
    std::set<Fault> met;
    for (const Record& r : records) {
        met.insert(r.planned.fault);
        if (met.size() == std::size(kFaults)) {
            coveredAt = r.planned.number;
            break;
        }
    }
    std::map<qint64, std::vector<const Record*>> launches;
    for (const Record& r : records)
        launches[r.pid].push_back(&r);
    for (const auto& [pid, held] : launches) {
        size_t from = (held.size() + 9) / 10 - 1;
        while (from + 1 < held.size() && held[from]->planned.number < coveredAt)
            ++from;
        if (held.size() - from < 10) {
            std::printf("  memory of launch %lld: %zu takes, %zu after its first tenth and every fault met: too few "
                        "to compare\n",
                        pid, held.size(), held.size() - from - 1);
            continue;
        }
        const qint64 early = held[from]->rssKb;
        const qint64 last = held.back()->rssKb;
        std::printf("  memory of launch %lld: %lld kB after its take %d, %lld kB after its last (take %d): %+.1f %%\n",
                    pid, early, held[from]->planned.number, last, held.back()->planned.number,
                    100.0 * double(last - early) / double(early));
        EXPECT_LE(double(last), 1.10 * double(early)) << "memory grew over the storm: seed " << seed;
    }
    std::printf("  CPU at rest: %.2f %% before the storm, %.2f %% after\n", cpuBefore, cpuAfter);
    std::fflush(stdout);
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(int(records.size()), takes) << "the storm ended early: seed " << seed;
    // At rest is near nothing; a loaded machine's noise is allowed one point of a core.
    EXPECT_LE(cpuAfter, cpuBefore + 1.0) << "the application is busier at rest than before the storm: seed " << seed
                                         << (rested ? "" : "; the pill still shows ") << readPill().toStdString();
}

} // namespace
