// The cost of the voice detector and the speech gate per second of audio: one second of speech-
// like sound (a tone with a syllable rhythm) and one of quiet noise, 0.25 s hops as a take feeds
// them. Run under `valgrind --tool=callgrind` for instruction counts.
#include "audio/SpeechGate.h"
#include "audio/VoiceDetector.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

std::vector<qint16> second(bool voiced)
{
    std::vector<qint16> out(16000);
    quint32 seed = 7;
    for (size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double t = double(i) / 16000.0;
        const double envelope = voiced ? 0.5 + 0.5 * std::sin(2 * M_PI * 4 * t) : 0.0;
        out[i] = qint16(8000 * envelope * std::sin(2 * M_PI * 180 * t) + int(seed >> 24) % 40 - 20);
    }
    return out;
}

void detectorPerSecond(benchmark::State& state)
{
    const std::vector<qint16> audio = second(state.range(0) != 0);
    vq::ClassifierVoiceDetector detector(vq::makeVoiceClassifier());
    for (auto _ : state)
        for (size_t at = 0; at < audio.size(); at += 4000)
            benchmark::DoNotOptimize(detector.voiceScore(std::span<const qint16>(audio.data() + at, 4000)));
}
BENCHMARK(detectorPerSecond)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void gatePerSecond(benchmark::State& state)
{
    const std::vector<qint16> audio = second(state.range(0) != 0);
    vq::SpeechGate gate(std::make_shared<vq::ClassifierVoiceDetector>(vq::makeVoiceClassifier()), 0, false);
    double now = 0;
    for (auto _ : state) {
        now += 1.0;
        benchmark::DoNotOptimize(gate.ingest(audio, now));
    }
}
BENCHMARK(gatePerSecond)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
