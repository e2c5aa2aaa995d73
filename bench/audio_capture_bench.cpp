// The two capture routes on a real sound server: how long from `start` to the first buffer, and
// how much CPU a second of capture costs. Runs against the private PulseAudio server of the
// tests (started here when PULSE_SERVER does not name one), recording its paced-speech pipe
// microphone. Under callgrind, each measured window of every thread is dumped on its own
// ("window" parts of the output):
//   valgrind --tool=callgrind build/bench/audio_capture_bench --benchmark_filter=CpuPerSecond
#include "FixtureScripts.h"
#include "audio/AudioRecorder.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "diagnostics/Diagnostics.h"
#include "platform/SampleConverter.h"
#include "shell/LiveAppServices.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <sys/resource.h>

using namespace vq;

namespace {

class NullSystemLog final : public SystemLog {
public:
    bool isEnabled(LogLevel) const override { return false; }
    void write(LogLevel, const QString&, const QString&, const QString&) override { }
};

void waitReal(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The process's CPU time so far, user and system, in seconds.
struct CpuTime {
    double user = 0;
    double system = 0;
    CpuTime operator-(const CpuTime& o) const { return {user - o.user, system - o.system}; }
    CpuTime& operator+=(const CpuTime& o)
    {
        user += o.user;
        system += o.system;
        return *this;
    }
};

CpuTime processCpu()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) / 1e6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

void reportCpu(benchmark::State& state, const CpuTime& cpu, double wallSeconds)
{
    state.counters["user_ms_per_s"] = 1000.0 * cpu.user / wallSeconds;
    state.counters["sys_ms_per_s"] = 1000.0 * cpu.system / wallSeconds;
}

enum Route {
    kQueue = 0,
    kEngine = 1
};

void forceRoute(int route)
{
    unsetenv("VOXQUILL_FORCE_QUEUE");
    unsetenv("VOXQUILL_FORCE_ENGINE");
    setenv(route == kQueue ? "VOXQUILL_FORCE_QUEUE" : "VOXQUILL_FORCE_ENGINE", "1", 1);
}

void BM_StartToFirstBuffer(benchmark::State& state)
{
    forceRoute(int(state.range(0)));
    Diagnostics diagnostics{Diagnostics::Links{}};
    const auto made = LiveAppServices::makeAudioRecorder(diagnostics);
    AudioRecorder& recorder = *made;
    std::atomic<qint64> firstNs{-1};
    QElapsedTimer since;
    recorder.setOnLevel([&](float, float) {
        qint64 none = -1;
        firstNs.compare_exchange_strong(none, since.nsecsElapsed());
    });
    double answered = 0;
    for (auto _ : state) {
        firstNs = -1;
        since.start();
        if (QCoro::waitFor(recorder.start({std::nullopt}))) {
            state.SkipWithError("start failed");
            break;
        }
        answered += double(since.nsecsElapsed()) / 1e6;
        while (firstNs.load() < 0 && since.elapsed() < 5000)
            waitReal(1);
        state.SetIterationTime(double(firstNs.load()) / 1e9);
        QCoro::waitFor(recorder.stopWithPeak());
    }
    state.counters["start_answered_ms"] = answered / double(state.iterations());
}
BENCHMARK(BM_StartToFirstBuffer)
    ->Arg(kQueue)
    ->Arg(kEngine)
    ->ArgName("engine")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// CPU time of the whole process per second of capture (both routes deliver 16 kHz mono here, so
// the engine's resampler is not in it; see BM_ConvertOneSecond for that).
void BM_CpuPerSecondOfCapture(benchmark::State& state)
{
    forceRoute(int(state.range(0)));
    constexpr int kSeconds = 5;
    Diagnostics diagnostics{Diagnostics::Links{}};
    const auto made = LiveAppServices::makeAudioRecorder(diagnostics);
    AudioRecorder& recorder = *made;
    CpuTime cpu;
    double captured = 0;
    for (auto _ : state) {
        if (QCoro::waitFor(recorder.start({std::nullopt}))) {
            state.SkipWithError("start failed");
            break;
        }
        waitReal(200); // past the start
        const CpuTime before = processCpu();
        QElapsedTimer wall;
        wall.start();
        CALLGRIND_ZERO_STATS;
        waitReal(kSeconds * 1000);
        CALLGRIND_DUMP_STATS_AT("window");
        cpu += processCpu() - before;
        captured += double(wall.nsecsElapsed()) / 1e9;
        QCoro::waitFor(recorder.stopWithPeak());
    }
    reportCpu(state, cpu, captured);
}
BENCHMARK(BM_CpuPerSecondOfCapture)
    ->Arg(kQueue)
    ->Arg(kEngine)
    ->ArgName("engine")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same window with nothing recording: what the process costs anyway.
void BM_CpuPerSecondIdle(benchmark::State& state)
{
    CpuTime cpu;
    double wallSeconds = 0;
    for (auto _ : state) {
        const CpuTime before = processCpu();
        QElapsedTimer wall;
        wall.start();
        CALLGRIND_ZERO_STATS;
        waitReal(5000);
        CALLGRIND_DUMP_STATS_AT("window");
        cpu += processCpu() - before;
        wallSeconds += double(wall.nsecsElapsed()) / 1e9;
    }
    reportCpu(state, cpu, wallSeconds);
}
BENCHMARK(BM_CpuPerSecondIdle)->Unit(benchmark::kMillisecond)->Iterations(1);

// The engine route's conversion of one second of 48 kHz stereo float to 16 kHz mono s16, in tap
// buffers of 4096 frames.
void BM_ConvertOneSecond48kStereo(benchmark::State& state)
{
    const AudioFormat format{48000, 2};
    std::vector<float> samples(4096 * 2);
    for (size_t i = 0; i < 4096; ++i)
        samples[i * 2] = 0.3f * float(std::sin(double(i) * 0.0576));
    SampleConverter converter(format);
    QByteArray out;
    for (auto _ : state) {
        out.clear();
        for (qsizetype done = 0; done < 48000; done += 4096)
            converter.convert(AudioBuffer{format, samples.data(), std::min<qsizetype>(4096, 48000 - done)}, 1380, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ConvertOneSecond48kStereo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Shared<SystemLog>::install(std::make_shared<NullSystemLog>());
    Shared<Defaults>::install(std::make_shared<Defaults>());
    benchmark::Initialize(&argc, argv);

    // A private sound server unless one was named.
    QTemporaryDir envDir;
    const QString envFile = envDir.path() + QStringLiteral("/pulse.env");
    const bool ownServer = qEnvironmentVariableIsEmpty("VQ_PULSE_DIR");
    if (ownServer) {
        if (!bench::startFixture(QStringLiteral("pulse-setup.sh"), envFile)) {
            std::fprintf(stderr, "audio_capture_bench: the sound server did not start\n");
            return 1;
        }
        waitReal(500);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ownServer)
        bench::stopFixture(QStringLiteral("pulse-cleanup.sh"), envFile);
    return 0;
}
