// Key-up to answer for a streamed take: a 12 s take whose two 5 s slices already reached an
// instant fake service while it was spoken, then the race at key-up (the handle, the final
// request naming the stream with its 2 s tail, the answer), against the same take's WAV posted
// whole by a bare QNetworkAccessManager with the same headers, in the same run. "ratio" is the
// streamed key-up-to-answer time over the bare POST's: below 1 the stream saves the person time.
#include "app/Settings.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "delivery/StreamedAttempt.h"
#include "fakes/FakeTokenSource.h"
#include "service/NetSessions.h"
#include "service/NetTrace.h"
#include "service/ServerClient.h"
#include "support/FakeService.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <chrono>

namespace {

vq::test::FakeService* fake = nullptr;

constexpr int kSliceBytes = 5 * 32'000;

QByteArray twelveSecondPcm()
{
    QByteArray pcm(12 * 32'000, Qt::Uninitialized);
    for (int i = 0; i < pcm.size() / 2; ++i) {
        const qint16 sample = qint16((i * 37) % 2000 - 1000);
        pcm[2 * i] = char(sample & 0xff);
        pcm[2 * i + 1] = char((sample >> 8) & 0xff);
    }
    return pcm;
}

QByteArray wavOf(const QByteArray& pcm)
{
    QByteArray wav("RIFF");
    auto le32 = [&](qint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xff)); };
    auto le16 = [&](qint16 v) { wav.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    le32(36 + qint32(pcm.size()));
    wav.append("WAVEfmt ");
    le32(16); le16(1); le16(1); le32(16000); le32(32000); le16(2); le16(16);
    wav.append("data");
    le32(qint32(pcm.size()));
    return wav + pcm;
}

template <class T>
T await(QCoro::Task<T> task)
{
    while (!task.isReady())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return QCoro::waitFor(task);
}

QCoro::Task<vq::ServiceResult<vq::RoadAnswer>> transcribe(QByteArray wav, QByteArray tail,
                                                          std::optional<vq::AudioUploadHandle> h, vq::CancelToken token)
{
    vq::TranscriptionRequest r;
    r.wav = std::move(wav);
    r.meta = vq::DictationMeta{QStringLiteral("org.example.Editor"), 10, vq::StyleCategory::other};
    r.upload = h;
    r.tail = h ? tail : QByteArray();
    r.fresh = !h;
    const bool streamed = h.has_value();
    auto answer = co_await vq::ServerClient::shared().transcribe(std::move(r), std::move(token));
    if (!answer)
        co_return std::move(answer).error();
    co_return vq::RoadAnswer{*answer, streamed};
}

class Takes {
public:
    Takes() : pcm(twelveSecondPcm()), wav(wavOf(pcm)), tail(pcm.mid(2 * kSliceBytes))
    {
        // The bare POST replays the client's own whole-recording request: same headers, same bytes.
        fake->setKeepRequests(true);
        if (!await(transcribe(wav, tail, std::nullopt, {})))
            qFatal("the fake service does not answer");
        const vq::test::RecordedRequest& sent = fake->requests().last();
        bare.setUrl(QUrl(fake->origin().toString() + sent.path));
        for (const auto& [name, value] : sent.headers) {
            if (name.compare("Host", Qt::CaseInsensitive) != 0 && name.compare("Content-Length", Qt::CaseInsensitive) != 0)
                bare.setRawHeader(name, value);
        }
        bareBody = sent.body;
        fake->setKeepRequests(false);
    }

    // Speaks the take (two slices, accepted before key-up), then times key-up to answer.
    std::chrono::steady_clock::duration streamed(bool& ok)
    {
        vq::AudioUploader::Links links{vq::Shared<vq::ServerClient>::pointer(), vq::Shared<vq::NetSessions>::pointer(),
                                       vq::Shared<vq::NetTrace>::pointer(),
                                       [] { return vq::Settings::shared().preferredLanguages(); }};
        vq::AudioUploader uploader(links, {}, vq::DictationMeta{});
        uploader.send(pcm.left(kSliceBytes));
        uploader.send(pcm.mid(kSliceBytes, kSliceBytes));
        (void)await(uploader.handle()); // the slices are in before the key goes up
        vq::StreamHedge::Sender<vq::AudioUploadHandle, vq::RoadAnswer> send =
            [this](std::optional<vq::AudioUploadHandle> h, vq::CancelToken t) { return transcribe(wav, tail, std::move(h), std::move(t)); };
        const auto keyUp = std::chrono::steady_clock::now();
        const auto answer = await(vq::raceStream(uploader, send));
        const auto took = std::chrono::steady_clock::now() - keyUp;
        ok = answer.ok() && answer->streamed;
        fake->dropUpload(uploader.id());
        return took;
    }
    std::chrono::steady_clock::duration barePost(bool& ok)
    {
        const auto start = std::chrono::steady_clock::now();
        QNetworkReply* reply = manager.post(bare, bareBody);
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 && !reply->readAll().isEmpty();
        const auto took = std::chrono::steady_clock::now() - start;
        reply->deleteLater();
        return took;
    }

    const QByteArray pcm;
    const QByteArray wav;
    const QByteArray tail;
    QNetworkAccessManager manager;
    QNetworkRequest bare;
    QByteArray bareBody;
};

// Both kinds in turn, each going first every other time, so a change in the machine's load
// falls on both.
void BM_StreamedKeyUpOverBarePost(benchmark::State& state)
{
    Takes takes;
    using Clock = std::chrono::steady_clock;
    Clock::duration streamedTime{}, bareTime{};
    Clock::duration streamedMin = Clock::duration::max(), bareMin = Clock::duration::max();
    bool streamedFirst = false;
    for (auto _ : state) {
        streamedFirst = !streamedFirst;
        bool ok = true;
        for (int turn = 0; turn < 2; ++turn) {
            const bool streamed = (turn == 0) == streamedFirst;
            bool fine = false;
            const auto took = streamed ? takes.streamed(fine) : takes.barePost(fine);
            ok = ok && fine;
            (streamed ? streamedTime : bareTime) += took;
            auto& fastest = streamed ? streamedMin : bareMin;
            fastest = std::min(fastest, took);
        }
        if (!ok)
            state.SkipWithError("a request failed");
    }
    state.counters["ratio"] = bareTime.count() ? double(streamedTime.count()) / double(bareTime.count()) : 0.0;
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["streamed_us"] = std::chrono::duration<double, std::micro>(streamedTime).count() / n;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["streamed_min_us"] = std::chrono::duration<double, std::micro>(streamedMin).count();
    state.counters["bare_min_us"] = std::chrono::duration<double, std::micro>(bareMin).count();
}

BENCHMARK(BM_StreamedKeyUpOverBarePost)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vq::test::FakeService service;
    if (!service.start())
        return 1;
    fake = &service;
    service.becomeServiceOrigin();
    vq::TokenSource::installShared(std::make_shared<vq::test::FakeTokenSource>(QStringLiteral("bench-token")));
    vq::Defaults::installShared(std::make_shared<vq::Defaults>());
    vq::Settings::installShared(std::make_shared<vq::Settings>(vq::Defaults::shared()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vq::ServerClient::installShared(nullptr);
    vq::NetSessions::installShared(nullptr);
    return 0;
}
