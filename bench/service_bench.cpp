// The client's overhead on one transcription request: a 5 s WAV sent to the fake service on
// loopback through TranscriptionApi::transcribe (token, headers, multipart body, idle watch, answer
// decoding), against a bare QNetworkAccessManager POST of the same bytes to the same endpoint in
// the same run. The goal: the client within 1.2 times the bare POST.
#include "ServiceBench.h"

#include "audio/Transcription.h"

#include <memory>

namespace {

using namespace vq::bench;

// One request of each kind, sent by the client and by a bare manager.
class Requests {
public:
    Requests()
    {
        client.wav = wavOf(pcm(5));
        client.meta = vq::DictationMeta{QStringLiteral("org.example.Editor"), 10, vq::StyleCategory::other};
        // The same bytes the client sends, with the same headers: those of a first request.
        fake()->setKeepRequests(true);
        bool ok = false;
        viaClient(ok);
        if (!ok)
            qFatal("the fake service does not answer");
        bare = std::make_unique<BarePost>(fake()->requests().last(), fake()->origin());
        fake()->setKeepRequests(false); // thousands of 160 kB requests follow
    }

    Duration viaClient(bool& ok)
    {
        const auto start = std::chrono::steady_clock::now();
        ok = await(vq::TranscriptionApi::transcribe(vq::ServerClient::shared(), client)).ok();
        return std::chrono::steady_clock::now() - start;
    }

    vq::TranscriptionRequest client;
    std::unique_ptr<BarePost> bare;
};

void BM_ClientTranscribe(benchmark::State& state)
{
    Requests requests;
    for (auto _ : state) {
        bool ok = false;
        requests.viaClient(ok);
        if (!ok)
            state.SkipWithError("the transcription failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * requests.client.wav.size());
}

void BM_BarePost(benchmark::State& state)
{
    Requests requests;
    for (auto _ : state) {
        bool ok = false;
        requests.bare->run(ok);
        if (!ok)
            state.SkipWithError("the bare POST failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * requests.client.wav.size());
}

void BM_ClientOverBarePost(benchmark::State& state)
{
    Requests requests;
    compareInTurn(
        state, "client", [&](bool& ok) { return requests.viaClient(ok); }, "bare",
        [&](bool& ok) { return requests.bare->run(ok); });
}

BENCHMARK(BM_BarePost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientTranscribe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientOverBarePost)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return vq::bench::main(argc, argv); }
