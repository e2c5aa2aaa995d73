// The pill's window on a virtual display (the x11 fixture) in this process, drawn by Qt Quick's
// software renderer: how long the panel takes from being told to show a take to the capsule's
// first frame on screen (the panel's share of key-down to first frame: the tap and the session
// add theirs before it), the intervals between frames while a take records with the meter fed 30
// times a second, the intervals between frames while the surface morphs through a script of looks
// (rest, open bar, recording, message, status word, rest), the intervals between frames of the
// celebration's confetti and of the spotlight's window while the bar is dragged across the screen,
// this process's CPU while the take records, and its resident memory and CPU with the window made
// but hidden. The window is prepared as the application prepares it after launch, so the first
// show is the first one a person would see. Each figure is printed beside its target.
// VQ_BENCH_REST_SECONDS sets the quiet time (10 by default); the figures are printed last.
#include "FixtureScripts.h"
#include "Median.h"
#include "app/QmlPlugins.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "core/Texts.h"
#include "kit/SystemFont.h"
#include "pill/PillPanel.h"
#include "pill/PillState.h"
#include "pill/bar/BarDrag.h"
#include "pill/bar/BarSpotlight.h"
#include "pill/bar/BarState.h"
#include "pill/celebration/CelebrationMotion.h"
#include "pill/messages/MessageState.h"
#include "pill/messages/PillMessage.h"
#include "pill/sheets/TranslateMode.h"
#include "pill/surface/CapsuleState.h"
#include "platform/FilePages.h"
#include "platform/HeapTrim.h"
#include "platform/OverlayWindow.h"
#include "support/TestSettings.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vq;
using bench::median;

namespace {

struct Figures {
    double showFirstMs = -1, showMedianMs = -1, showMaxMs = -1;
    double frameMeanMs = -1, frameMaxMs = -1, recordingCpuPercent = -1;
    int frames = 0, late = 0;
    double restRssMiB = -1, restCpuPercent = -1;
    int morphFrames = 0, morphDropped = 0;
    double morphMeanMs = -1, morphMaxMs = -1;
    struct Run {
        int frames = 0, dropped = 0;
        double meanMs = -1, maxMs = -1;
    } confetti, drag;
} g;

// The targets: a first frame within this of the show, no frame later than this after the one
// before in any look, and at most this share of a core while a take records.
constexpr double kFirstFrameTargetMs = 50;
constexpr double kFrameTargetMs = 25;
constexpr double kRecordingCpuTargetPercent = 4.5;

PillState* g_pill = nullptr;
PillPanel* g_panel = nullptr;

// Runs the event loop for `ms`, or until `done` answers true.
bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!(done && done()) && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done && done();
}
// Sleeps in the event loop for `ms` (no polling: the process rests meanwhile).
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The process's CPU seconds and resident MiB, from /proc.
std::pair<double, double> usage()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile status(QStringLiteral("/proc/self/status"));
    if (!stat.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
        return {-1, -1};
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double cpu = (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
    double rss = -1;
    for (const QByteArray& row : status.readAll().split('\n'))
        if (row.startsWith("VmRSS:"))
            rss = row.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return {cpu, rss};
}

void BM_ShowToFirstFrame(benchmark::State& state)
{
    std::vector<double> times;
    for (auto _ : state) {
        g_panel->hide();
        wait(300);
        bool drawn = false;
        QElapsedTimer t;
        g_pill->reset(false);
        t.start();
        g_panel->show();
        const QMetaObject::Connection c = QObject::connect(g_panel->window(), &OverlayWindow::frameDrawn, [&] {
            if (g_panel->window()->contentOpacity() == 1)
                drawn = true;
        });
        waitFor([&] { return drawn; }, 2000);
        QObject::disconnect(c);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    g.showFirstMs = times.empty() ? -1 : times.front();
    g.showMedianMs = median(times);
    g.showMaxMs = times.empty() ? -1 : *std::max_element(times.begin(), times.end());
    state.counters["median_ms"] = g.showMedianMs;
}

void BM_FramesWhileRecording(benchmark::State& state)
{
    for (auto _ : state) {
        g_pill->reset(false);
        g_panel->show();
        wait(500);
        std::vector<qint64> stamps;
        QElapsedTimer clock;
        clock.start();
        const QMetaObject::Connection c = QObject::connect(g_panel->window(), &OverlayWindow::frameDrawn,
                                                           [&] { stamps.push_back(clock.nsecsElapsed()); });
        QTimer feed;
        int n = 0;
        QObject::connect(&feed, &QTimer::timeout,
                         [&] { g_pill->capsule().pushLevel(float(0.2 + 0.6 * ((n++ * 7) % 11) / 10.0)); });
        const auto before = usage();
        feed.start(33);
        wait(3000);
        feed.stop();
        const auto after = usage();
        g.recordingCpuPercent = (after.first - before.first) / 3 * 100;
        QObject::disconnect(c);
        std::vector<double> gaps;
        for (size_t i = 1; i < stamps.size(); ++i)
            gaps.push_back(double(stamps[i] - stamps[i - 1]) / 1e6);
        g.frames = int(stamps.size());
        if (!gaps.empty()) {
            double sum = 0;
            for (double d : gaps)
                sum += d;
            g.frameMeanMs = sum / double(gaps.size());
            g.frameMaxMs = *std::max_element(gaps.begin(), gaps.end());
            // A level every 33 ms: a gap past two of them lost a level's frame.
            g.late = int(std::count_if(gaps.begin(), gaps.end(), [](double d) { return d > 50; }));
        }
        state.SetIterationTime(3);
        state.counters["frames"] = g.frames;
        state.counters["late"] = g.late;
        state.counters["cpu_percent"] = g.recordingCpuPercent;
    }
}

// Each look held for 0.6 s; the frames of the first 0.4 s after a change (every motion ends
// within 0.34 s) are the morph's. A gap over one and a half frames of a 60 Hz display is a
// dropped frame.
void BM_MorphThroughLooks(benchmark::State& state)
{
    const auto bar = [](BarStage stage) {
        g_pill->bar().setBarResident(true);
        g_pill->bar().barModel().stage = stage;
        g_pill->bar().publishBar(0);
    };
    const std::vector<std::function<void()>> script{
        [&] { bar(BarStage::rest); },
        [&] { bar(BarStage::open); },
        [] {
            g_pill->setSessionShown(true);
            g_pill->reset(false);
        },
        [] { g_pill->message().setShown(ShownMessage::make(PillMessage::outage)); },
        [] {
            g_pill->message().setShown(std::nullopt);
            g_pill->setPhase(PillPhase::processing());
        },
        [&] {
            g_pill->setPhase(PillPhase::idle());
            g_pill->setSessionShown(false);
            bar(BarStage::rest);
        },
    };
    for (auto _ : state) {
        g_pill->setSessionShown(false);
        g_panel->show();
        wait(500);
        std::vector<double> gaps;
        int frames = 0;
        for (const auto& step : script) {
            std::vector<qint64> stamps;
            QElapsedTimer clock;
            const QMetaObject::Connection c = QObject::connect(g_panel->window(), &OverlayWindow::frameDrawn, [&] {
                if (clock.isValid() && clock.elapsed() < 400)
                    stamps.push_back(clock.nsecsElapsed());
            });
            clock.start();
            step();
            wait(600);
            QObject::disconnect(c);
            frames += int(stamps.size());
            for (size_t i = 1; i < stamps.size(); ++i)
                gaps.push_back(double(stamps[i] - stamps[i - 1]) / 1e6);
        }
        g.morphFrames = frames;
        if (!gaps.empty()) {
            double sum = 0;
            for (double d : gaps)
                sum += d;
            g.morphMeanMs = sum / double(gaps.size());
            g.morphMaxMs = *std::max_element(gaps.begin(), gaps.end());
            g.morphDropped = int(std::count_if(gaps.begin(), gaps.end(), [](double d) { return d > kFrameTargetMs; }));
        }
        state.SetIterationTime(0.6 * double(script.size()));
        state.counters["frames"] = g.morphFrames;
        state.counters["dropped"] = g.morphDropped;
    }
}

// Frame intervals of `window` while `during` runs for `ms`, counting the frames of the first
// `movingMs` only (all of them without); a gap over one and a half frames of a 60 Hz display is a
// dropped frame.
Figures::Run framesOf(OverlayWindow* window, int ms, const std::function<void(qint64 elapsedMs)>& during,
                      qint64 movingMs = -1)
{
    std::vector<qint64> stamps;
    QElapsedTimer clock;
    clock.start();
    const QMetaObject::Connection c = QObject::connect(window, &OverlayWindow::frameDrawn, [&] {
        if (movingMs < 0 || clock.elapsed() < movingMs)
            stamps.push_back(clock.nsecsElapsed());
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { during(clock.elapsed()); });
    tick.start(16);
    during(0);
    wait(ms);
    tick.stop();
    QObject::disconnect(c);
    Figures::Run run;
    run.frames = int(stamps.size());
    std::vector<double> gaps;
    for (size_t i = 1; i < stamps.size(); ++i)
        gaps.push_back(double(stamps[i] - stamps[i - 1]) / 1e6);
    if (!gaps.empty()) {
        double sum = 0;
        for (double d : gaps)
            sum += d;
        run.meanMs = sum / double(gaps.size());
        run.maxMs = *std::max_element(gaps.begin(), gaps.end());
        run.dropped = int(std::count_if(gaps.begin(), gaps.end(), [](double d) { return d > kFrameTargetMs; }));
    }
    return run;
}

// The celebration's burst: the tick, the pop and the confetti over 1.3 s, the frames of its motion
// counted (the last confetti piece is gone by 1.2 s and nothing moves until the motion ends at
// 1.25 s, whose settling frame is not one of the motion's).
void BM_CelebrationConfetti(benchmark::State& state)
{
    for (auto _ : state) {
        g_pill->setSessionShown(true);
        g_pill->setPhase(PillPhase::idle());
        g_panel->show();
        wait(500);
        g.confetti = framesOf(
            g_panel->window(), 1300,
            [](qint64 elapsed) {
                if (elapsed == 0)
                    g_pill->setPhase(PillPhase::celebrating({QStringLiteral("meeting"), QStringLiteral("deadline")}));
            },
            qint64(CelebrationMotion::duration() * 1000));
        g_pill->setPhase(PillPhase::idle());
        g_pill->setSessionShown(false);
        state.SetIterationTime(1.3);
        state.counters["frames"] = g.confetti.frames;
        state.counters["dropped"] = g.confetti.dropped;
    }
}

// The spotlight's window while the mark is carried from the left place to the right one over 2 s,
// moved at the display's rate.
void BM_SpotlightDrag(benchmark::State& state)
{
    const QRect screen(0, 0, 1440, 900);
    const BarDrag::Places places = BarDrag::places(QRectF(screen), {800, 620});
    const QPointF from = places.value(BarAnchor::left), to = places.value(BarAnchor::right);
    for (auto _ : state) {
        BarSpotlight* spot = g_panel->spotlight();
        spot->beginDrag(screen, places, QRectF(from - QPointF(18, 18), QSizeF(36, 36)), from);
        waitFor([&] { return spot->window() != nullptr; }, 2000);
        if (!spot->window()) {
            state.SkipWithError("the spotlight made no window");
            break;
        }
        wait(300);
        g.drag = framesOf(spot->window(), 2000, [&](qint64 elapsed) {
            const double t = std::min(1.0, double(elapsed) / 2000);
            const QPointF at = from + (to - from) * t;
            spot->follow(at, BarDrag::target(at, places, BarDrag::kReach, std::nullopt));
        });
        spot->stop();
        state.SetIterationTime(2);
        state.counters["frames"] = g.drag.frames;
        state.counters["dropped"] = g.drag.dropped;
    }
}

void BM_RestingHidden(benchmark::State& state)
{
    int seconds = qEnvironmentVariableIntValue("VQ_BENCH_REST_SECONDS");
    if (seconds <= 0)
        seconds = 10;
    for (auto _ : state) {
        g_panel->hide();
        wait(2000);
        const auto before = usage();
        wait(seconds * 1000);
        const auto after = usage();
        g.restRssMiB = after.second;
        g.restCpuPercent = (after.first - before.first) / seconds * 100;
        state.SetIterationTime(seconds);
        state.counters["rss_MiB"] = g.restRssMiB;
        state.counters["cpu_percent"] = g.restCpuPercent;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString envFile = dir.filePath(QStringLiteral("x11.env"));
    if (!bench::startFixture(QStringLiteral("x11-setup.sh"), envFile)) {
        std::fprintf(stderr, "pill_bench: the virtual display did not start\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_QUICK_BACKEND", "software");
    int code = 0;
    {
        QGuiApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        SystemFont::start();
        Texts::start();
        {
            Defaults defaults;
            test::TestSettings settings(defaults, test::TestSettings::Scope::own);
            TranslateMode translate(settings.style(), [] {});
            PillState pill;
            PillPanel::Links links;
            links.translate = &translate;
            links.makeWindow = [] { return makeOverlayWindow(); };
            links.makeSpotlightWindow = [] { return makeScreenOverlayWindow(); };
            // The display has no compositor: the dim draws opaque, which costs the same to draw.
            links.composited = [] { return true; };
            PillPanel panel(pill, std::move(links));
            // As the application does once its launch is over: the pages only the start-up read
            // are given back, and the window is prepared, so the first show only shows.
            FilePages::giveBack();
            HeapTrim::giveBack();
            panel.prepare();
            g_pill = &pill;
            g_panel = &panel;
            benchmark::RegisterBenchmark("BM_ShowToFirstFrame", BM_ShowToFirstFrame)
                ->UseManualTime()
                ->Iterations(20)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_FramesWhileRecording", BM_FramesWhileRecording)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
            benchmark::RegisterBenchmark("BM_MorphThroughLooks", BM_MorphThroughLooks)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
            benchmark::RegisterBenchmark("BM_CelebrationConfetti", BM_CelebrationConfetti)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
            benchmark::RegisterBenchmark("BM_SpotlightDrag", BM_SpotlightDrag)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
            benchmark::RegisterBenchmark("BM_RestingHidden", BM_RestingHidden)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
            benchmark::RunSpecifiedBenchmarks();
            std::printf("pill: show to first frame: first after launch %.1f ms, median %.1f ms, worst %.1f ms "
                        "(target: worst under %.0f ms)\n",
                        g.showFirstMs, g.showMedianMs, g.showMaxMs, kFirstFrameTargetMs);
            std::printf("pill: recording: %d frames in 3 s, mean interval %.1f ms, longest %.1f ms, %d over 50 ms "
                        "(target: none); CPU %.2f %% of a core (target: at most %.1f %%)\n",
                        g.frames, g.frameMeanMs, g.frameMaxMs, g.late, g.recordingCpuPercent,
                        kRecordingCpuTargetPercent);
            std::printf("pill: hidden at rest: %.1f MiB, %.3f %% of a core\n", g.restRssMiB, g.restCpuPercent);
            for (const auto& [name, run] :
                 {std::pair{"morph through six looks",
                            Figures::Run{g.morphFrames, g.morphDropped, g.morphMeanMs, g.morphMaxMs}},
                  std::pair{"celebration with confetti, 1.3 s", g.confetti},
                  std::pair{"spotlight during a 2 s drag", g.drag}})
                std::printf("pill: %s: %d frames, mean interval %.1f ms, longest %.1f ms, %d over %.0f ms "
                            "(target: none)\n",
                            name, run.frames, run.meanMs, run.maxMs, run.dropped, kFrameTargetMs);
            code = g.showMedianMs > 0 && g.restRssMiB > 0 ? 0 : 1;
            g_panel = nullptr;
            g_pill = nullptr;
        }
        endSharedInstances();
        benchmark::Shutdown();
    }
    bench::stopFixture(QStringLiteral("peers-cleanup.sh"), envFile);
    return code;
}
