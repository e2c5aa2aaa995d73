// The road of one take against the fake service: slices streamed while the person speaks, the
// handle at key-up, the answer pasted; the rescue when the last slice stalls; and faults in which
// nothing said is lost.
#include "delivery/DeliveryFixture.h"
#include "support/HistoryLinks.h"

#include "audio/Transcription.h"
#include "audio/WavFile.h"
#include "service/MetricsApi.h"
#include "support/UploadTest.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace vq;
using namespace vq::test;

namespace {

// Runs the delivery over the real transcription client and uploader against the fake service of
// the base fixture. The paste and the host are still fakes, so what is checked is the traffic, the
// trace, the history and the text that would have landed.
class DeliveryRoadTest : public UploadTest {
protected:
    static constexpr qsizetype kSlice = 160'000; // 5 s of 16 kHz mono 16-bit PCM

    DeliveryRoadTest()
    {
        history = std::make_unique<HistoryStore>(dir.path(), test::historyLinks(), *clock);
        history->activate(QStringLiteral("account-1"));
        host = std::make_shared<FakeHost>();

        Delivery::Links links;
        // Captures nothing: requests go through the shared client, so the connections they use are
        // the ones resetConnections below drops.
        links.transcribe = [](TranscriptionRequest request, CancelToken token) {
            return TranscriptionApi::transcribe(ServerClient::shared(), std::move(request), std::move(token));
        };
        links.paste = [this](QString text, std::optional<RunningApp>, QString origin, CancelToken,
                             const std::function<void()>& written) {
            if (written)
                written();
            // Checks the order in each test that pastes: an entry has to be in the history by the
            // time the paste is called.
            EXPECT_FALSE(history->entries().isEmpty()) << "pasted before the take was filed";
            // The origin goes in front of the text, so one comparison shows both what was pasted
            // and whether the take itself or a retry pasted it.
            pasted.append(origin + QLatin1Char(':') + text);
            return pastedOutcome();
        };
        links.history = history.get();
        links.trace = trace;
        links.preferences = [] {
            Delivery::Preferences p;
            p.languages = {QStringLiteral("en")};
            return p;
        };
        links.resetConnections = [](const QString& reason) { NetSessions::shared().reset(reason); };
        links.reportTiming = [this](qint64 total, qint64, bool streamed) { timings.push_back({total, streamed}); };
        links.retryingMeta = [](const std::optional<QString>& appId) {
            DictationMeta meta;
            meta.appId = appId;
            return meta;
        };
        links.clock = clock.get();
        delivery = std::make_unique<Delivery>(std::move(links));
        delivery->attach(host);
    }
    // Runs before any member is destroyed. The links write to pasted and timings, which are
    // declared after delivery and would otherwise be gone before it.
    ~DeliveryRoadTest() override { delivery.reset(); }

    static QCoro::Task<PasteRoute::Outcome> pastedOutcome()
    {
        co_return PasteRoute::Outcome::of(PasteRoute::Outcome::Kind::pasted);
    }

    std::shared_ptr<Take> cursorTake()
    {
        auto take = std::make_shared<Take>(TakeDestination::cursor, std::nullopt, QStringLiteral("app.editor"), true,
                                           clock->monotonicMs());
        DictationMeta meta;
        meta.appId = QStringLiteral("app.editor");
        take->meta = meta;
        return take;
    }

    // Feeds `seconds` of speech to a new uploader as the take's cadence would (a slice every 5 s)
    // and hands the take over at key-up with what was not streamed as its tail.
    std::shared_ptr<Take> speak(int seconds)
    {
        // The same samples serve twice: cut into slices for the stream, and wrapped whole as the
        // WAV that a rescue sends and that streamMatches() compares with.
        pcm = UploadTest::pcm(seconds * 32'000, 3);
        wav = WavFile::fromPcm(pcm);
        auto take = cursorTake();
        take->uploader = uploader({}, take->meta);
        qsizetype sent = 0;
        for (int s = 1; s <= seconds; ++s) {
            advanceInSteps(1'000);
            // A second of speech is 32,000 bytes. For 12 seconds, slices leave at second 5
            // (160,000 bytes) and second 10 (320,000 - 160,000), and the 64,000 bytes after that
            // stay unsent.
            if (s * 32'000 - sent >= kSlice) {
                take->uploader->send(pcm.mid(sent, kSlice));
                sent += kSlice;
            }
        }
        // A loaded machine must not make a healthy stream look stalled.
        EXPECT_TRUE(waitForSlices(int(sent / kSlice)));
        Handoff h;
        h.take = take;
        h.wav = wav;
        h.peak = 0.3f;
        // What the loop did not send: 2 seconds of a 12 second take, and nothing when the length
        // is a multiple of 5 seconds.
        h.tail = pcm.mid(sent);
        delivery->deliver(std::move(h), [](const std::shared_ptr<Take>&) {});
        return take;
    }

    // Gives up after the virtual time limit without reporting it, so callers assert isDone()
    // themselves.
    void runUntilDone(const std::shared_ptr<Take>& take, qint64 ms = 30'000)
    {
        for (qint64 t = 0; t < ms && !take->isDone(); t += 250)
            advanceInSteps(250);
    }

    // The final requests alone; slices go to the longer /chunk path and are counted by slices().
    QList<RecordedRequest> transcriptions() const { return fake->requests(QStringLiteral("/api/v1/transcribe")); }

    QTemporaryDir dir;
    std::unique_ptr<HistoryStore> history;
    std::shared_ptr<FakeHost> host;
    std::unique_ptr<Delivery> delivery;
    QByteArray pcm;
    QByteArray wav;
    QStringList pasted;
    std::vector<std::pair<qint64, bool>> timings;
};

TEST_F(DeliveryRoadTest, ATwelveSecondTakeIsStreamedAndItsStreamedAnswerPasted)
{
    auto take = speak(12);
    runUntilDone(take);
    ASSERT_TRUE(take->isDone());

    EXPECT_EQ(pasted, QStringList{QStringLiteral("take:Hello from the fake service.")});
    const auto finals = transcriptions();
    ASSERT_EQ(finals.size(), 1);
    // The final request names the upload and carries no recording, which is what makes it the
    // streamed leg.
    EXPECT_TRUE(finals[0].part("uploadId"));
    EXPECT_FALSE(finals[0].part("file"));
    const QString id = QString::fromUtf8(finals[0].part("uploadId")->body);
    EXPECT_TRUE(fake->streamMatches(id, wav));
    // Two slices for 12 seconds, yet the stream matches the whole recording, so the 2 second tail
    // reached the service without being a slice of its own.
    EXPECT_EQ(slices().size(), 2);
    ASSERT_EQ(timings.size(), 1u);
    EXPECT_TRUE(timings[0].second);
    const auto takes = trace->takes();
    ASSERT_FALSE(takes.empty());
    // The trace files the take under its upload id, so a trace can be matched to what the service
    // received.
    EXPECT_EQ(takes.front().id, id);
    EXPECT_EQ(takes.front().streamed, true);
    EXPECT_EQ(takes.front().rescueWon, false);
    ASSERT_EQ(history->entries().size(), 1);
    EXPECT_EQ(history->entries().front().text, QStringLiteral("Hello from the fake service."));
}

TEST_F(DeliveryRoadTest, AStalledLastSliceLetsTheWholeRecordingWinAtTwoAndAHalfSeconds)
{
    // Indexes start at 0, so "1" is the second slice, the last that a 12 second take streams. It
    // arrives but gets no answer; slice 0 is stored by the handler and answered normally.
    fake->on("POST", QStringLiteral("/api/v1/transcribe/chunk"), [this](const RecordedRequest& r) {
        if (r.header("X-Chunk-Index") == QByteArray("1"))
            return FakeAnswer::stall();
        fake->storeSlice(QString::fromUtf8(*r.header("X-Upload-Id")), 0, r.body);
        return FakeAnswer::json({});
    });
    // The shared sessions count resets across tests, so only the difference is meaningful.
    const int resetsBefore = NetSessions::shared().resets();
    auto take = speak(12);
    runUntilDone(take);
    ASSERT_TRUE(take->isDone());

    EXPECT_EQ(pasted, QStringList{QStringLiteral("take:Hello from the fake service.")});
    const auto finals = transcriptions();
    ASSERT_FALSE(finals.isEmpty());
    EXPECT_TRUE(finals[0].part("file"));
    ASSERT_EQ(timings.size(), 1u);
    EXPECT_FALSE(timings[0].second);
    // The reported time runs from key-up and includes the wait before the rescue, so it cannot be
    // below 2,500 ms; the answer's own time may add to it.
    EXPECT_GE(timings[0].first, 2'500);
    EXPECT_EQ(NetSessions::shared().resets(), resetsBefore + 1);
    const auto takes = trace->takes();
    ASSERT_FALSE(takes.empty());
    EXPECT_EQ(takes.front().rescueWon, true);
    // The whole recording was sent 2.5 s after key-up, on a fresh connection.
    std::optional<qint64> rescueAt;
    for (const auto& request : takes.front().requests) {
        if (request->leg == QLatin1String("batch")) {
            // Both times are on the monotonic clock. Without a batch leg rescueAt stays empty and
            // the comparison with 2,500 below fails.
            rescueAt = request->start.monoMs - takes.front().keyUp->monoMs;
            EXPECT_EQ(request->session, QStringLiteral("fresh"));
        }
    }
    EXPECT_EQ(rescueAt, 2'500);
    bool rescueLine = false;
    for (const auto& e : log->entries()) {
        // Anchored at both ends so the whole line has to match; the captured milliseconds must
        // equal the total that was reported, so log and timing report cannot drift apart.
        const auto m = QRegularExpression(
                           QStringLiteral("^Rescue leg won: whole recording answered on a fresh "
                                          "connection (\\d+) ms after key-up; resetting pooled connections$"))
                           .match(e.text);
        if (m.hasMatch()) {
            rescueLine = true;
            EXPECT_EQ(m.captured(1).toLongLong(), timings[0].first);
        }
    }
    EXPECT_TRUE(rescueLine);
    // The fake still holds the second slice's request; it is answered before the fixture comes
    // down.
    fake->releaseStalled(FakeAnswer::json({}));
}

TEST_F(DeliveryRoadTest, ThreeUnavailableAnswersKeepTheRecordingAndTheOutagesRetrySendsIt)
{
    // One error for each attempt the delivery makes. Once they are used up the fake gives its
    // ordinary answer, which is what the retry below receives.
    for (int i = 0; i < 3; ++i)
        fake->queue("POST", QStringLiteral("/api/v1/transcribe"), FakeAnswer::error(503, QStringLiteral("Down.")));
    auto take = cursorTake();
    wav = WavFile::fromPcm(UploadTest::pcm(2 * 32'000));
    Handoff h;
    h.take = take;
    h.wav = wav;
    h.peak = 0.3f;
    delivery->deliver(std::move(h), [](const std::shared_ptr<Take>&) {});
    runUntilDone(take);
    ASSERT_TRUE(take->isDone());

    EXPECT_EQ(transcriptions().size(), 3);
    EXPECT_TRUE(pasted.isEmpty());
    ASSERT_EQ(history->entries().size(), 1);
    // A copy, because the retry changes the entry in the history and its id is compared
    // afterwards.
    const HistoryEntry entry = history->entries().front();
    EXPECT_TRUE(entry.failed);
    const auto audio = history->audioPath(entry);
    ASSERT_TRUE(audio);
    QFile kept(*audio);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The kept file has to equal the recording byte for byte, since it is what remains of the
    // words after a failure.
    EXPECT_EQ(kept.readAll(), wav);
    ASSERT_EQ(host->messages(), QList<PillMessage>{PillMessage::outage});

    host->raised.back().retry();
    // Waits for the paste, for at most 40 x 250 ms = 10 s; the take has been done since its
    // failure, so isDone() would say nothing about the retry.
    for (int i = 0; i < 40 && pasted.isEmpty(); ++i)
        advanceInSteps(250);
    EXPECT_EQ(pasted, QStringList{QStringLiteral("retry:Hello from the fake service.")});
    EXPECT_EQ(transcriptions().size(), 4);
    ASSERT_EQ(history->entries().size(), 1);
    EXPECT_FALSE(history->entries().front().failed);
    // The same id with failed cleared: the retry completes the entry instead of filing a second
    // one.
    EXPECT_EQ(history->entries().front().id, entry.id);
}

TEST_F(DeliveryRoadTest, TheServiceDroppingTheConnectionLosesNothing)
{
    // Only the first request is dropped; the next one finds the queue empty and is answered
    // normally.
    fake->queue("POST", QStringLiteral("/api/v1/transcribe"), FakeAnswer::drop());
    auto take = cursorTake();
    Handoff h;
    h.take = take;
    h.wav = WavFile::fromPcm(UploadTest::pcm(32'000));
    h.peak = 0.3f;
    delivery->deliver(std::move(h), [](const std::shared_ptr<Take>&) {});
    runUntilDone(take);
    ASSERT_TRUE(take->isDone());

    // The lost connection is retried on a fresh one; the take's entry is the one filed meanwhile.
    EXPECT_EQ(pasted, QStringList{QStringLiteral("take:Hello from the fake service.")});
    ASSERT_EQ(history->entries().size(), 1);
    EXPECT_FALSE(history->entries().front().failed);
    EXPECT_EQ(history->entries().front().text, QStringLiteral("Hello from the fake service."));
    // The drop was recovered from within the take, so the person is told nothing.
    EXPECT_TRUE(host->raised.empty());
}

TEST_F(DeliveryRoadTest, TheDictationTimingReportSendsExactlyItsKeys)
{
    fake->on("POST", QStringLiteral("/api/v1/metrics"), FakeAnswer::json({}));
    // Calls the report directly, without a delivery, to pin down the body that goes over the wire.
    auto sent = MetricsApi::reportTiming(client(), QStringLiteral("dictation"), 3'400, 12'000, false);
    ASSERT_TRUE(finish(sent).ok());
    const auto posts = fake->requests(QStringLiteral("/api/v1/metrics"));
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject body = posts[0].json();
    // Comparing the full sorted list makes an added key fail as well as a missing one.
    QStringList keys = body.keys();
    keys.sort();
    EXPECT_EQ(keys,
              (QStringList{QStringLiteral("appVersion"), QStringLiteral("audioMs"), QStringLiteral("kind"),
                           QStringLiteral("streamed"), QStringLiteral("totalMs")}));
    EXPECT_EQ(body.value(QStringLiteral("kind")), QStringLiteral("dictation"));
    EXPECT_EQ(body.value(QStringLiteral("totalMs")).toInteger(), 3'400);
    EXPECT_EQ(body.value(QStringLiteral("audioMs")).toInteger(), 12'000);
    EXPECT_EQ(body.value(QStringLiteral("streamed")), false);
    EXPECT_EQ(posts[0].header("Content-Type"), QByteArray("application/json"));
}

} // namespace
