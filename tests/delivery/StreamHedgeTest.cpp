#include "delivery/StreamHedge.h"
#include "audio/Transcription.h"
#include "support/UploadTest.h"

using namespace vq;
using namespace vq::test;
using Handle = AudioUploadHandle;

namespace {

const QString kTranscribe = QStringLiteral("/api/v1/transcribe");

QCoro::Task<std::optional<Handle>> handleFrom(Pending<std::optional<Handle>> gate)
{
    const auto got = co_await gate.wait();
    co_return got.value_or(std::nullopt);
}

// The race of one take on the manual clock: the test decides when the stream's handle comes and
// how the service answers each road; the transcription requests are real.
class StreamHedgeTest : public UploadTest {
protected:
    ~StreamHedgeTest() override
    {
        // The handle source runs on its own, outside the race: a handle that never came is
        // settled here so that its wait ends with the test.
        gate.set(std::nullopt);
        settle();
    }

    // The streamed road answers "streamed", the whole recording "whole", each after its delay.
    void answerRoads(qint64 streamedDelay, qint64 wholeDelay, int streamedStatus = 200, int wholeStatus = 200)
    {
        fake->on("POST", kTranscribe, [=](const RecordedRequest& r) {
            const bool streamed = r.part("uploadId") != nullptr;
            const int status = streamed ? streamedStatus : wholeStatus;
            FakeAnswer answer = status == 200
                ? FakeAnswer::json(
                      {{QStringLiteral("text"), streamed ? QStringLiteral("streamed") : QStringLiteral("whole")}})
                : FakeAnswer::error(status, QStringLiteral("Busy"));
            return answer.after(streamed ? streamedDelay : wholeDelay);
        });
    }
    // The handle arrives (or is none) `ms` after the race starts.
    void handleAt(qint64 ms, std::optional<Handle> handle)
    {
        clock->startTimer(ms, [gate = gate, handle] { gate.set(handle); });
    }

    QCoro::Task<ServiceResult<Transcription>> race(CancelToken token = {})
    {
        StreamHedge::HandleSource<Handle> source = [gate = gate] { return handleFrom(gate); };
        StreamHedge::Sender<Handle, Transcription> send = [this](std::optional<Handle> h, CancelToken t) {
            return transcribe(std::move(h), std::move(t));
        };
        return StreamHedge::race<Handle, Transcription>(StreamHedge::kHedgeAfterMs, source, send, std::move(token),
                                                        *clock);
    }
    QCoro::Task<ServiceResult<Transcription>> transcribe(std::optional<Handle> h, CancelToken token)
    {
        TranscriptionRequest r;
        r.wav = QByteArray("RIFF") + pcm(3000);
        r.meta = DictationMeta{};
        r.fresh = !h;
        r.upload = h;
        r.tail = h ? pcm(100) : QByteArray();
        r.trace = TraceTag{QStringLiteral("take-1"), h ? QStringLiteral("stream") : QStringLiteral("batch")};
        co_return co_await TranscriptionApi::transcribe(client(), std::move(r), std::move(token));
    }

    QList<RecordedRequest> transcriptions() const { return fake->requests(kTranscribe); }
    // Index in requests() of the transcription of that road.
    int indexOf(bool streamed) const
    {
        const auto& all = fake->requests();
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].path == kTranscribe && (all[i].part("uploadId") != nullptr) == streamed)
                return i;
        }
        return -1;
    }

    Pending<std::optional<Handle>> gate;
    const Handle stream{QStringLiteral("STREAM-1"), 2};
};

TEST_F(StreamHedgeTest, AnEarlyHandleSendsOnlyTheStreamedRequest)
{
    answerRoads(0, 0);
    handleAt(1'000, stream);
    auto task = race();
    advanceInSteps(1'000);
    ASSERT_TRUE(fake->waitForRequests(1));
    advanceInSteps(2'000); // past the hedge: nothing more starts
    const auto answer = finish(task);
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->text, QStringLiteral("streamed"));
    ASSERT_EQ(transcriptions().size(), 1);
    EXPECT_EQ(transcriptions()[0].part("uploadId")->body, QByteArray("STREAM-1"));
}

TEST_F(StreamHedgeTest, NoHandleStartsTheRescueAtOnce)
{
    answerRoads(0, 0);
    handleAt(300, std::nullopt);
    auto task = race();
    advanceInSteps(250);
    EXPECT_TRUE(transcriptions().isEmpty());
    advanceInSteps(50);
    ASSERT_TRUE(fake->waitForRequests(1)); // at 0.3 s, not 2.5 s
    const auto answer = finish(task);
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->text, QStringLiteral("whole"));
    ASSERT_EQ(transcriptions().size(), 1);
    EXPECT_TRUE(transcriptions()[0].part("file"));
}

TEST_F(StreamHedgeTest, ALateHandleRacesTheRescueAndTheLoserIsClosed)
{
    struct Case {
        const char* what;
        qint64 streamedDelay;
        qint64 wholeDelay;
        const char* winner;
    };
    // The rescue starts at 2.5 s, the streamed request at 4 s.
    const Case cases[] = {{"the stream answers first", 0, 5'000, "streamed"},
                          {"the rescue answers first", 5'000, 2'000, "whole"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gate = {};
        const int before = int(fake->requests().size());
        answerRoads(c.streamedDelay, c.wholeDelay);
        handleAt(4'000, stream);
        auto task = race();
        advanceInSteps(2'250);
        EXPECT_EQ(fake->requests().size(), before);
        advanceInSteps(250);
        ASSERT_TRUE(fake->waitForRequests(before + 1));
        EXPECT_TRUE(fake->requests().last().part("file")); // the rescue at 2.5 s
        advanceInSteps(1'500);
        ASSERT_TRUE(fake->waitForRequests(before + 2));
        EXPECT_TRUE(fake->requests().last().part("uploadId")); // the stream at 4 s
        advanceInSteps(1'000);
        const auto answer = finish(task);
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(answer->text, QString::fromLatin1(c.winner));
        // The loser was cancelled: the service saw its connection close before it answered.
        const bool streamedWon = QLatin1String(c.winner) == QLatin1String("streamed");
        int loser = -1;
        for (int i = before; i < fake->requests().size(); ++i) {
            if ((fake->requests()[i].part("uploadId") != nullptr) != streamedWon)
                loser = i;
        }
        ASSERT_GE(loser, 0);
        const bool closed = [&] {
            for (int i = 0; i < 100 && !fake->closedBeforeAnswer(loser); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
            return fake->closedBeforeAnswer(loser);
        }();
        EXPECT_TRUE(closed);
        advanceInSteps(6'000); // nothing of the race is left to fire
    }
}

TEST_F(StreamHedgeTest, AStreamThatFailsBeforeTheHedgeIsTheRacesFailure)
{
    answerRoads(0, 0, 503);
    handleAt(1'000, stream);
    auto task = race();
    advanceInSteps(1'000);
    const auto answer = finish(task);
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().kind, ClientError::Kind::unavailable);
    EXPECT_EQ(answer.error().reason, Unavailable::http5xx);
    advanceInSteps(3'000);
    EXPECT_EQ(transcriptions().size(), 1); // the rescue never started
}

TEST_F(StreamHedgeTest, ARescueThatFailsWhileTheHandleIsAwaitedFailsAtOnce)
{
    answerRoads(0, 0, 200, 500);
    auto task = race(); // the handle never comes
    advanceInSteps(2'500);
    const auto answer = finish(task);
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().reason, Unavailable::http5xx);
    ASSERT_EQ(transcriptions().size(), 1);
    EXPECT_TRUE(transcriptions()[0].part("file"));
}

TEST_F(StreamHedgeTest, WithBothRunningTheRaceOutlastsOneFailure)
{
    struct Case {
        const char* what;
        int wholeStatus;
        bool ok;
    };
    const Case cases[] = {{"the stream fails, the rescue answers", 200, true},
                          {"both fail: the rescue's error, which came last", 429, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gate = {};
        const int before = int(fake->requests().size());
        // The rescue from 2.5 s answers at 6 s; the stream from 4 s fails at once.
        answerRoads(0, 3'500, 500, c.wholeStatus);
        handleAt(4'000, stream);
        auto task = race();
        advanceInSteps(2'500);
        ASSERT_TRUE(fake->waitForRequests(before + 1));
        advanceInSteps(1'500);
        ASSERT_TRUE(fake->waitForRequests(before + 2));
        advanceInSteps(250);
        EXPECT_FALSE(task.isReady());
        advanceInSteps(1'750);
        const auto answer = finish(task);
        EXPECT_EQ(answer.ok(), c.ok);
        if (c.ok)
            EXPECT_EQ(answer->text, QStringLiteral("whole"));
        else
            EXPECT_EQ(answer.error().reason, Unavailable::http429);
    }
}

TEST_F(StreamHedgeTest, CancellingTheRaceCancelsItsRequests)
{
    answerRoads(0, 60'000);
    CancelToken token;
    auto task = race(token);
    advanceInSteps(2'500);
    ASSERT_TRUE(fake->waitForRequests(1));
    token.cancel();
    EXPECT_THROW((void)finish(task), Cancelled);
}

} // namespace
