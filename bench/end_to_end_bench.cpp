// The whole road on real peers: from letting go of the dictate key to the words read back in
// mousepad, beside the floor of the same desktop (Ctrl+V of the same text into mousepad until it
// reads back). Starts the x11 and pulse peers with the scripts of tests/env and the rest of the
// desktop as the e2e tests do (tests/platform/linux/AppDesktop.h). Both sides are read back by
// the same running pyatspi reader (a look every 10 ms), whose own time weighs on both alike.
// VQ_BENCH_TAKES sets the number of takes (5 by default); medians and the ratio are printed last,
// after where the time of each take went (read from the application's log). VQ_BENCH_LOG names a
// file the application's log is copied to at the end.
#include "SignedInDesktop.h"
#include "TakeBreakdown.h"
#include "e2e/EditorPeer.h"
#include "platform/EventSource.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vq::test;

namespace {

const QString kTranscript = QStringLiteral("Meet me at the harbour at noon.");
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

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    int takes = qEnvironmentVariableIntValue("VQ_BENCH_TAKES");
    if (takes < 1)
        takes = 5;
    for (auto [name, fn] : {std::pair{"BM_KeyUpToTextInEditor", &BM_KeyUpToTextInEditor},
                            std::pair{"BM_FloorCtrlVIntoEditor", &BM_FloorCtrlVIntoEditor}})
        benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Iterations(takes)->Unit(benchmark::kMillisecond);

    int code = 1;
    vq::bench::SignedInDesktop peers;
    if (peers.start(kTranscript)) {
        auto road = std::make_unique<Road>();
        g_road = road.get();
        road->editor.start(peers.filePath(QStringLiteral("note.txt")));
        if (!::testing::Test::HasFatalFailure())
            peers.desktop().startApp();
        if (!::testing::Test::HasFatalFailure() && road->editor.focus()) {
            road->watch = std::make_unique<FocusWatch>();
            // The reader's first report: from now on it times only what changes.
            waitUntil([&] { return road->watch->latest().contains(QStringLiteral("role")); }, 20000);
            benchmark::RunSpecifiedBenchmarks();
            const QByteArray log = appLog();
            vq::bench::printBreakdown(log, g_stamps);
            if (const QString copy = qEnvironmentVariable("VQ_BENCH_LOG"); !copy.isEmpty()) {
                QFile out(copy);
                if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    out.write(log);
            }
            const double take = median(g_takeMs);
            const double floor = median(g_floorMs);
            std::printf(
                "key-up to text: median %.0f ms over %zu takes; floor (Ctrl+V): median %.0f ms over %zu; ratio %s\n",
                take, g_takeMs.size(), floor, g_floorMs.size(),
                take > 0 && floor > 0 ? qPrintable(QString::number(take / floor, 'f', 1)) : "-");
            code = g_takeMs.empty() ? 1 : 0;
        } else {
            std::fprintf(stderr, "end_to_end_bench: the desktop did not come up\n");
        }
        road.reset();
        g_road = nullptr;
    } else {
        std::fprintf(stderr, "end_to_end_bench: the desktop did not come up\n");
    }
    benchmark::Shutdown();
    return code;
}
