// The whole road on real peers: from letting go of the dictate key to the words read back in
// mousepad, beside the floor of the same desktop (Ctrl+V of the same text into mousepad until it
// reads back). Starts the x11 and pulse peers with the scripts of tests/env and the rest of the
// desktop as the e2e tests do (tests/platform/linux/AppDesktop.h). Both sides are read back by
// the same running pyatspi reader (a look every 10 ms), whose own time weighs on both alike.
// VQ_BENCH_TAKES sets the number of takes (5 by default); medians and the ratio are printed last,
// after where the time of each take went (read from the application's log). VQ_BENCH_LOG names a
// file the application's log is copied to at the end; VQ_BENCH_APP=<binary> drives another build
// of the application, to compare two builds run after run on the same machine.
// The road is run twice on desktops of their own: a new account (empty history, no dictionary),
// then an account of long standing (a full history of 500 takes and a dictionary of 1,000
// terms), whose medians are printed beside the first. The application runs with its debug lines
// on: the press-latency marks give key-down to the capsule's first frame of each take.
#include "DictionaryOf.h"
#include "HistoryOf.h"
#include "Median.h"
#include "SignedInDesktop.h"
#include "TakeBreakdown.h"
#include "delivery/CursorPaster.h"
#include "e2e/EditorPeer.h"
#include "history/HistoryStore.h"
#include "platform/EventSource.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTest>

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace vq::test;
using vq::bench::median;

namespace {

const QString kTranscript = QStringLiteral("Meet me at the harbour at noon.");
const QString kUserId = QStringLiteral("fake-user-1");
constexpr int kLandingMs = 45000;
// What the summary line of every paste holds.
constexpr const char* kPasteSummary = ") \xe2\x80\x94 target ";

struct Road {
    EditorPeer editor;
    std::unique_ptr<FocusWatch> watch;
    QString text() { return watch->latest().value(QStringLiteral("text")).toString(); }
};
Road* g_road = nullptr;
std::vector<double> g_takeMs;
std::vector<double> g_floorMs;
std::vector<vq::bench::TakeStamps> g_stamps;

// Empties mousepad's document; false when it would not empty.
bool clearEditor()
{
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a"),
             QStringLiteral("Delete")});
    return waitUntil([] { return g_road->text().isEmpty(); }, 10000);
}

// Milliseconds until mousepad's text ends with the transcript, from `since`; negative when it
// never did.
double msUntilLanded(const QElapsedTimer& since)
{
    if (!waitUntil([] { return g_road->text().endsWith(kTranscript); }, kLandingMs))
        return -1;
    return double(since.nsecsElapsed()) / 1e6;
}

void BM_KeyUpToTextInEditor(benchmark::State& state)
{
    for (auto _ : state) {
        if (!clearEditor()) {
            state.SkipWithError("mousepad's text would not empty");
            break;
        }
        // xdotool's keys are synthetic, and the tap ignores synthetic keys for a moment after the
        // application's own paste (a person's are not).
        QTest::qWait(2 * vq::InjectionWindow::kLingerMs);
        const qsizetype takes = appLog().count("take started \xe2\x80\x94 hold");
        xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")});
        const bool started = waitUntil([&] { return appLog().count("take started \xe2\x80\x94 hold") > takes; }, 15000);
        QTest::qWait(3000); // speaking
        const qsizetype pastes = appLog().count(kPasteSummary);
        const qint64 keyUpSentWallMs = QDateTime::currentMSecsSinceEpoch();
        xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")});
        QElapsedTimer sinceKeyUp;
        sinceKeyUp.start();
        const qint64 keyUpWallMs = QDateTime::currentMSecsSinceEpoch();
        const double ms = started ? msUntilLanded(sinceKeyUp) : -1;
        const qint64 readBackWallMs = QDateTime::currentMSecsSinceEpoch();
        if (ms < 0) {
            state.SkipWithError(started ? "the words never reached mousepad" : "the dictate key started no take");
            break;
        }
        // The paste's own check of where the text landed reads mousepad for a moment longer: the
        // next take's emptying of the editor must not come before it (untimed).
        waitUntil([&] { return appLog().count(kPasteSummary) > pastes; }, 5000);
        g_takeMs.push_back(ms);
        g_stamps.push_back({keyUpSentWallMs, keyUpWallMs, readBackWallMs});
        state.SetIterationTime(ms / 1000);
    }
}

void BM_FloorCtrlVIntoEditor(benchmark::State& state)
{
    if (!xclip({QStringLiteral("-i")}, kTranscript.toUtf8())) {
        state.SkipWithError("xclip could not set the clipboard");
        return;
    }
    for (auto _ : state) {
        if (!clearEditor()) {
            state.SkipWithError("mousepad's text would not empty");
            break;
        }
        QElapsedTimer sincePaste;
        sincePaste.start();
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+v")});
        const double ms = msUntilLanded(sincePaste);
        if (ms < 0) {
            state.SkipWithError("the pasted text never read back");
            break;
        }
        g_floorMs.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
}

// What the long-standing account brings: its history in the data folder and a script that has
// the fake answer its dictionary. Returns the service's extra arguments; empty when not written.
QStringList seedLongStanding(const vq::bench::SignedInDesktop& peers)
{
    const QString folder = vq::HistoryStore::defaultRoot() + QStringLiteral("/accounts/") +
        vq::HistoryStore::folderName(kUserId);
    QDir().mkpath(folder);
    QSaveFile history(folder + QStringLiteral("/history.json"));
    if (!history.open(QIODevice::WriteOnly) || history.write(vq::bench::historyOf(500)) < 0 || !history.commit())
        return {};
    QJsonArray terms;
    for (const vq::bench::MadeUpTerm& t : vq::bench::madeUpDictionary(1000))
        terms.append(QJsonObject{{QStringLiteral("term"), t.term},
                                 {QStringLiteral("source"), QStringLiteral("manual")},
                                 {QStringLiteral("lastUsedAt"), QStringLiteral("2026-12-01T10:00:00Z")},
                                 {QStringLiteral("useCount"), 3},
                                 {QStringLiteral("category"), QStringLiteral("product")},
                                 {QStringLiteral("categoryBy"), QStringLiteral("service")},
                                 {QStringLiteral("provenance"), QStringLiteral("user")},
                                 {QStringLiteral("heardAs"), QJsonArray::fromStringList(t.heardAs)},
                                 {QStringLiteral("state"), QStringLiteral("active")},
                                 {QStringLiteral("listenOnly"), false},
                                 {QStringLiteral("fixCount"), 1}});
    const QJsonObject route{
        {QStringLiteral("method"), QStringLiteral("GET")},
        {QStringLiteral("path"), QStringLiteral("/api/v1/terms")},
        {QStringLiteral("json"), QJsonObject{{QStringLiteral("terms"), terms}, {QStringLiteral("insights"), false}}}};
    const QString script = peers.filePath(QStringLiteral("dictionary-script.json"));
    QSaveFile file(script);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("routes"), QJsonArray{route}}}).toJson()) < 0 ||
        !file.commit())
        return {};
    return {QStringLiteral("--script"), script};
}

struct RoadResult {
    double take = -1;
    double floor = -1;
    size_t takes = 0;
    size_t floors = 0;
    std::vector<double> firstFrames; // key-down to the capsule's first frame, one per take
};

// The press-latency lines of the application's debug output ("first frame +23.4 ms"), in order.
std::vector<double> firstFramesIn(const QByteArray& errorOutput)
{
    static const QByteArray marker = QByteArrayLiteral("first frame +");
    std::vector<double> out;
    for (const QByteArray& line : errorOutput.split('\n')) {
        const qsizetype at = line.indexOf(marker);
        if (at < 0 || !line.contains("PressLatency"))
            continue;
        const QByteArray rest = line.mid(at + marker.size());
        bool ok = false;
        const double ms = rest.left(rest.indexOf(' ')).toDouble(&ok);
        if (ok)
            out.push_back(ms);
    }
    return out;
}

// One road on a desktop of its own; nothing when the desktop did not come up.
std::optional<RoadResult> runRoad(bool longStanding)
{
    g_takeMs.clear();
    g_floorMs.clear();
    g_stamps.clear();
    vq::bench::SignedInDesktop peers;
    QStringList serviceArguments;
    if (longStanding) {
        serviceArguments = seedLongStanding(peers);
        if (serviceArguments.isEmpty())
            return std::nullopt;
    }
    if (!peers.start(kTranscript, serviceArguments))
        return std::nullopt;
    auto road = std::make_unique<Road>();
    g_road = road.get();
    road->editor.start(peers.filePath(QStringLiteral("note.txt")));
    // The application writes its debug lines to the standard error it inherits (forwarded): for
    // this road that is a file of the road's own, read for the press-latency lines.
    const QString errorOutput = peers.filePath(QStringLiteral("app-stderr.log"));
    std::fflush(stderr);
    const int savedError = ::dup(STDERR_FILENO);
    const int errorFile = ::open(QFile::encodeName(errorOutput).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errorFile >= 0) {
        ::dup2(errorFile, STDERR_FILENO);
        ::close(errorFile);
    }
    const auto restoreError = qScopeGuard([savedError] {
        std::fflush(stderr);
        ::dup2(savedError, STDERR_FILENO);
        ::close(savedError);
    });
    if (!::testing::Test::HasFatalFailure())
        peers.desktop().startApp(qEnvironmentVariable("VQ_BENCH_APP"));
    std::optional<RoadResult> result;
    if (!::testing::Test::HasFatalFailure() && road->editor.focus()) {
        road->watch = std::make_unique<FocusWatch>();
        // The reader's first report: from now on it times only what changes.
        waitUntil([&] { return road->watch->latest().contains(QStringLiteral("role")); }, 20000);
        // A reporter of the road's own: the library's default one does not survive a second run.
        benchmark::ConsoleReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const QByteArray log = appLog();
        vq::bench::printBreakdown(log, g_stamps);
        if (QString copy = qEnvironmentVariable("VQ_BENCH_LOG"); !copy.isEmpty()) {
            if (longStanding)
                copy += QStringLiteral(".long-standing");
            QFile out(copy);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                out.write(log);
        }
        QFile errors(errorOutput);
        result = RoadResult{median(g_takeMs), median(g_floorMs), g_takeMs.size(), g_floorMs.size(),
                            firstFramesIn(errors.open(QIODevice::ReadOnly) ? errors.readAll() : QByteArray())};
    }
    road.reset();
    g_road = nullptr;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("VOXQUILL_LOG_DEBUG", "1");
    benchmark::Initialize(&argc, argv);
    int takes = qEnvironmentVariableIntValue("VQ_BENCH_TAKES");
    if (takes < 1)
        takes = 5;
    for (auto [name, fn] : {std::pair{"BM_KeyUpToTextInEditor", &BM_KeyUpToTextInEditor},
                            std::pair{"BM_FloorCtrlVIntoEditor", &BM_FloorCtrlVIntoEditor}})
        benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Iterations(takes)->Unit(benchmark::kMillisecond);

    int code = 0;
    std::vector<std::pair<const char*, RoadResult>> results;
    for (const auto& [label, longStanding] :
         {std::pair{"new account", false}, std::pair{"full history (500) and 1,000 terms", true}}) {
        std::printf("== %s\n", label);
        std::fflush(stdout);
        const std::optional<RoadResult> result = runRoad(longStanding);
        if (!result || result->takes == 0) {
            std::fprintf(stderr, "end_to_end_bench: the road of the %s did not run\n", label);
            code = 1;
            continue;
        }
        results.emplace_back(label, *result);
    }
    for (const auto& [label, r] : results) {
        std::printf("%s: key-up to text: median %.0f ms over %zu takes; floor (Ctrl+V): median %.0f ms over %zu; "
                    "ratio %s\n",
                    label, r.take, r.takes, r.floor, r.floors,
                    r.take > 0 && r.floor > 0 ? qPrintable(QString::number(r.take / r.floor, 'f', 1)) : "-");
        // The paste's chord waits its deliberate moment after the clipboard write: the floor of a
        // take is the floor of Ctrl+V plus that wait.
        const double takeFloor = r.floor + double(vq::CursorPaster::kBeforeKeystrokeMs);
        std::printf("%s: key-up to text over the floor plus the %lld ms wait before the chord (%.0f ms): %+.0f ms\n",
                    label, static_cast<long long>(vq::CursorPaster::kBeforeKeystrokeMs), takeFloor,
                    r.take > 0 && r.floor > 0 ? r.take - takeFloor : 0.0);
        std::printf("%s: key-down to the capsule's first frame: median %.1f ms over %zu takes\n", label,
                    median(r.firstFrames), r.firstFrames.size());
    }
    benchmark::Shutdown();
    return code;
}
