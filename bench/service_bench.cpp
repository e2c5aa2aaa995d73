// The client's overhead on one transcription request: a 5 s WAV sent to the fake service on
// loopback through ServerClient::transcribe (token, headers, multipart body, idle watch, answer
// decoding), against a bare QNetworkAccessManager POST of the same bytes to the same endpoint in
// the same run. The goal: the client within 1.2 times the bare POST.
#include "app/Settings.h"
#include "platform/Defaults.h"
#include "service/MultipartForm.h"
#include "service/ServerClient.h"
#include "service/TokenSource.h"
#include "support/FakeService.h"

#include <benchmark/benchmark.h>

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

void BM_ClientTranscribe(benchmark::State& state)
{
    vq::TranscriptionRequest request;
    request.wav = fiveSecondWav();
    request.meta = vq::DictationMeta{QStringLiteral("org.example.Editor"), 10, vq::StyleCategory::other};
    for (auto _ : state) {
        auto task = vq::ServerClient::shared().transcribe(request);
        spinUntil([&] { return task.isReady(); });
        auto result = QCoro::waitFor(task);
        if (!result)
            state.SkipWithError("the transcription failed");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * request.wav.size());
}

void BM_BarePost(benchmark::State& state)
{
    // The same bytes the client sends: a multipart body with the WAV, and the same headers.
    vq::MultipartForm form;
    form.addText("languages", QString());
    const QByteArray wav = fiveSecondWav();
    form.addFile("file", "audio.wav", "audio/wav", wav);
    const QByteArray type = form.contentType();
    const QByteArray body = form.finish();
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(fake->origin().toString() + QStringLiteral("/api/v1/transcribe")));
    request.setRawHeader("Content-Type", type);
    request.setRawHeader("Authorization", "Bearer bench-token");
    request.setRawHeader("X-App-Version", "0.0.0");
    request.setRawHeader("X-Consent-Aware", "1");
    for (auto _ : state) {
        QNetworkReply* reply = manager.post(request, body);
        spinUntil([&] { return reply->isFinished(); });
        const QByteArray answer = reply->readAll();
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            state.SkipWithError("the bare POST failed");
        benchmark::DoNotOptimize(answer);
        reply->deleteLater();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * wav.size());
}

BENCHMARK(BM_BarePost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientTranscribe)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vq::test::FakeService service;
    if (!service.start())
        return 1;
    fake = &service;
    service.becomeServiceOrigin();
    vq::TokenSource::installShared(std::make_shared<vq::PlaceholderTokenSource>(QStringLiteral("bench-token")));
    vq::Defaults::installShared(std::make_shared<vq::Defaults>());
    vq::Settings::installShared(std::make_shared<vq::Settings>(vq::Defaults::shared()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vq::ServerClient::installShared(nullptr);
    return 0;
}
