// The client's overhead on one transcription request: a 5 s WAV sent to the fake service on
// loopback through ServerClient::transcribe (token, headers, multipart body, idle watch, answer
// decoding), against a bare QNetworkAccessManager POST of the same bytes to the same endpoint in
// the same run. The goal: the client within 1.2 times the bare POST.
#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeTokenSource.h"
#include "service/ServerClient.h"
#include "support/FakeService.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

vq::test::FakeService* fake = nullptr;

QByteArray fiveSecondWav()
{
    const qint32 dataBytes = 5 * 16000 * 2;
    QByteArray wav("RIFF");
    auto le32 = [&](qint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xff)); };
    auto le16 = [&](qint16 v) { wav.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    le32(36 + dataBytes);
    wav.append("WAVEfmt ");
    le32(16); le16(1); le16(1); le32(16000); le32(32000); le16(2); le16(16);
    wav.append("data");
    le32(dataBytes);
    for (int i = 0; i < dataBytes / 2; ++i)
        le16(qint16((i * 37) % 2000 - 1000));
    return wav;
}

void spinUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// One request of each kind, sent by the client and by a bare manager.
class Requests {
public:
    Requests()
    {
        client.wav = fiveSecondWav();
        client.meta = vq::DictationMeta{QStringLiteral("org.example.Editor"), 10, vq::StyleCategory::other};
        // The same bytes the client sends, with the same headers: those of a first request.
        fake->setKeepRequests(true);
        if (!viaClient())
            qFatal("the fake service does not answer");
        const vq::test::RecordedRequest& sent = fake->requests().last();
        bare.setUrl(QUrl(fake->origin().toString() + sent.path));
        for (const auto& [name, value] : sent.headers) {
            if (name.compare("Host", Qt::CaseInsensitive) != 0 && name.compare("Content-Length", Qt::CaseInsensitive) != 0)
                bare.setRawHeader(name, value);
        }
        bareBody = sent.body;
        fake->setKeepRequests(false); // thousands of 160 kB requests follow
    }

    bool viaClient()
    {
        auto task = vq::ServerClient::shared().transcribe(client);
        spinUntil([&] { return task.isReady(); });
        return QCoro::waitFor(task).ok();
    }
    bool bareQNetworkAccessManager()
    {
        QNetworkReply* reply = manager.post(bare, bareBody);
        spinUntil([&] { return reply->isFinished(); });
        const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 && !reply->readAll().isEmpty();
        reply->deleteLater();
        return ok;
    }

    vq::TranscriptionRequest client;
    QNetworkAccessManager manager;
    QNetworkRequest bare;
    QByteArray bareBody;
};

void BM_ClientTranscribe(benchmark::State& state)
{
    Requests requests;
    for (auto _ : state) {
        if (!requests.viaClient())
            state.SkipWithError("the transcription failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * requests.client.wav.size());
}

void BM_BarePost(benchmark::State& state)
{
    Requests requests;
    for (auto _ : state) {
        if (!requests.bareQNetworkAccessManager())
            state.SkipWithError("the bare POST failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * requests.client.wav.size());
}

// Both kinds in turn, each timed on its own, so a change in the machine's load falls on both:
// "ratio" is the client's mean time over the bare POST's; the fastest of each is shown too.
void BM_ClientOverBarePost(benchmark::State& state)
{
    Requests requests;
    using Clock = std::chrono::steady_clock;
    Clock::duration clientTime{}, bareTime{};
    Clock::duration clientMin = Clock::duration::max(), bareMin = Clock::duration::max();
    bool clientFirst = false;
    for (auto _ : state) {
        // Each goes first every other time, so neither always follows the other's clean-up.
        clientFirst = !clientFirst;
        bool ok = true;
        for (int turn = 0; turn < 2; ++turn) {
            const bool client = (turn == 0) == clientFirst;
            const auto t0 = Clock::now();
            ok = (client ? requests.viaClient() : requests.bareQNetworkAccessManager()) && ok;
            const auto took = Clock::now() - t0;
            (client ? clientTime : bareTime) += took;
            auto& fastest = client ? clientMin : bareMin;
            fastest = std::min(fastest, took);
        }
        if (!ok)
            state.SkipWithError("a request failed");
    }
    state.counters["ratio"] = bareTime.count() ? double(clientTime.count()) / double(bareTime.count()) : 0.0;
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["client_us"] = std::chrono::duration<double, std::micro>(clientTime).count() / n;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["client_min_us"] = std::chrono::duration<double, std::micro>(clientMin).count();
    state.counters["bare_min_us"] = std::chrono::duration<double, std::micro>(bareMin).count();
}

BENCHMARK(BM_BarePost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientTranscribe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientOverBarePost)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vq::test::FakeService service;
    if (!service.start())
        return 1;
    fake = &service;
    service.becomeServiceOrigin();
    vq::Shared<vq::TokenSource>::install(std::make_shared<vq::test::FakeTokenSource>(QStringLiteral("bench-token")));
    vq::Shared<vq::Defaults>::install(std::make_shared<vq::Defaults>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vq::Shared<vq::ServerClient>::install(nullptr);
    return 0;
}
