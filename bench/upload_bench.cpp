// Key-up to answer for a streamed take: a 12 s take whose two 5 s slices already reached an
// instant fake service while it was spoken, then the race at key-up (the handle, the final
// request naming the stream with its 2 s tail, the answer), against the same take's WAV posted
// whole by a bare QNetworkAccessManager with the same headers, in the same run. "ratio" is the
// streamed key-up-to-answer time over the bare POST's: below 1 the stream saves the person time.
#include "ServiceBench.h"

#include "audio/Transcription.h"
#include "core/Shared.h"
#include "delivery/StreamedAttempt.h"
#include "service/NetTrace.h"
#include "style/StyleSettings.h"

#include <memory>

namespace {

using namespace vq::bench;

constexpr int kSliceBytes = 5 * 32'000;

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
    auto answer = co_await vq::TranscriptionApi::transcribe(vq::ServerClient::shared(), std::move(r), std::move(token));
    if (!answer)
        co_return std::move(answer).error();
    co_return vq::RoadAnswer{*answer, streamed};
}

class Takes {
public:
    Takes() : take(pcm(12)), wav(wavOf(take)), tail(take.mid(2 * kSliceBytes))
    {
        // The bare POST replays the client's own whole-recording request.
        fake()->setKeepRequests(true);
        if (!await(transcribe(wav, tail, std::nullopt, {})))
            qFatal("the fake service does not answer");
        bare = std::make_unique<BarePost>(fake()->requests().last(), fake()->origin());
        fake()->setKeepRequests(false);
    }

    // Speaks the take (two slices, accepted before key-up), then times key-up to answer.
    Duration streamed(bool& ok)
    {
        vq::AudioUploader::Links links{vq::Shared<vq::ServerClient>::pointer(), vq::Shared<vq::NetSessions>::pointer(),
                                       vq::Shared<vq::NetTrace>::pointer(),
                                       [] { return vq::bench::preferences()->style().preferredLanguages(); }};
        vq::AudioUploader uploader(links, {}, vq::DictationMeta::sliceHeaders(vq::DictationMeta{}));
        uploader.send(take.left(kSliceBytes));
        uploader.send(take.mid(kSliceBytes, kSliceBytes));
        (void)await(uploader.handle()); // the slices are in before the key goes up
        vq::StreamHedge::Sender<vq::AudioUploadHandle, vq::RoadAnswer> send =
            [this](std::optional<vq::AudioUploadHandle> h, vq::CancelToken t) {
                return transcribe(wav, tail, std::move(h), std::move(t));
            };
        const auto keyUp = std::chrono::steady_clock::now();
        const auto answer = await(vq::raceStream(uploader, send));
        const Duration took = std::chrono::steady_clock::now() - keyUp;
        ok = answer.ok() && answer->streamed;
        fake()->dropUpload(uploader.id());
        return took;
    }

    const QByteArray take;
    const QByteArray wav;
    const QByteArray tail;
    std::unique_ptr<BarePost> bare;
};

void BM_StreamedKeyUpOverBarePost(benchmark::State& state)
{
    Takes takes;
    compareInTurn(
        state, "streamed", [&](bool& ok) { return takes.streamed(ok); }, "bare",
        [&](bool& ok) { return takes.bare->run(ok); });
}

BENCHMARK(BM_StreamedKeyUpOverBarePost)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return vq::bench::main(argc, argv); }
