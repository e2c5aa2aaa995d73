// The application at rest: its resident memory and the CPU it spends over a quiet minute, signed
// in, the pill at rest and nothing asked of it, beside the floor of the same desktop: a bare Qt
// Quick window with a tray icon (bench/bare_window.cpp) on the same renderer. Goals: resident
// memory within 1.5 times the bare window's, CPU below 0.1 % of one core. Where the memory lies is
// printed too: by kind, and by mapping (the largest files the application maps, beside what the
// bare window holds of each, and the memory no file backs), and where the CPU goes: each thread's
// share and wake-ups a second, on both sides.
// VQ_BENCH_REST_SECONDS sets the quiet time (60 by default); VQ_BENCH_APP=<binary> rests that
// build of the application instead (another build's, to compare); the figures are printed last.
#include "ProcessRest.h"
#include "SignedInDesktop.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

using namespace vq::test;

namespace {

using vq::bench::Rest;

// Lets `pid` rest for `seconds` after it settled; its resident memory at the end and its CPU share.
Rest measureRest(benchmark::State& state, qint64 pid, int seconds)
{
    Rest rest;
    for (auto _ : state) {
        const std::optional<Rest> measured = vq::bench::measureRest(pid, seconds);
        if (!measured) {
            state.SkipWithError("the process ended while resting");
            break;
        }
        rest = *measured;
        state.SetIterationTime(seconds);
        state.counters["rss_MiB"] = rest.rssMiB;
        state.counters["cpu_percent"] = rest.cpuPercent;
    }
    return rest;
}

vq::bench::SignedInDesktop* g_peers = nullptr;
int g_seconds = 60;
Rest g_app;
Rest g_bare;

void BM_RestingApplication(benchmark::State& state)
{
    g_peers->desktop().startApp(qEnvironmentVariable("VQ_BENCH_APP"));
    if (::testing::Test::HasFatalFailure()) {
        state.SkipWithError("the application did not come up signed in");
        return;
    }
    g_app = measureRest(state, g_peers->desktop().app().processId(), g_seconds);
    g_peers->desktop().quitApp();
}

void BM_RestingBareWindow(benchmark::State& state)
{
    QProcess bare;
    bare.setProcessEnvironment(g_peers->desktop().environment());
    bare.start(QStringLiteral(VQ_BARE_WINDOW), {});
    if (!bare.waitForStarted() || !waitUntil([&] { return bare.readAllStandardOutput().contains("ready"); }, 20000)) {
        state.SkipWithError("the bare window did not show");
        return;
    }
    g_bare = measureRest(state, bare.processId(), g_seconds);
    bare.terminate();
    if (!bare.waitForFinished(5000))
        bare.kill();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (const int seconds = qEnvironmentVariableIntValue("VQ_BENCH_REST_SECONDS"); seconds > 0)
        g_seconds = seconds;
    for (auto [name, fn] : {std::pair{"BM_RestingApplication", &BM_RestingApplication},
                            std::pair{"BM_RestingBareWindow", &BM_RestingBareWindow}})
        benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

    int code = 1;
    vq::bench::SignedInDesktop peers;
    g_peers = &peers;
    if (peers.start(QStringLiteral("Resting."))) {
        benchmark::RunSpecifiedBenchmarks();
        std::printf("resting over %d s: application %.1f MiB, %.3f %% of a core; bare Qt Quick window with a tray "
                    "icon %.1f MiB, %.3f %%; memory ratio %.2f\n",
                    g_seconds, g_app.rssMiB, g_app.cpuPercent, g_bare.rssMiB, g_bare.cpuPercent,
                    g_bare.rssMiB > 0 ? g_app.rssMiB / g_bare.rssMiB : -1.0);
        std::printf("CPU by thread (the scheduler's nanoseconds; goal: all threads below 0.1 %%):\n%s%s",
                    qPrintable(vq::bench::threadTable(g_app.threads, QStringLiteral("application"))),
                    qPrintable(vq::bench::threadTable(g_bare.threads, QStringLiteral("bare window"))));
        std::printf("by kind: application %s; bare window %s\n%s", qPrintable(g_app.memoryKinds()),
                    qPrintable(g_bare.memoryKinds()),
                    qPrintable(vq::bench::mappingTable(g_app.mappings, g_bare.mappings, QStringLiteral("application"),
                                                       QStringLiteral("bare"))));
        code = g_app.rssMiB > 0 && g_bare.rssMiB > 0 ? 0 : 1;
    } else {
        std::fprintf(stderr, "resting_bench: the desktop did not come up\n");
    }
    g_peers = nullptr;
    benchmark::Shutdown();
    return code;
}
