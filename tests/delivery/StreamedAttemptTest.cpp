/*
 * Runs the first attempt of a streamed take against the in-process fake, from the slices to the
 * final transcription. A test creates an uploader, sends slices through it and passes it to
 * raceStream, which calls back into the fixture to send either the streamed request or the whole
 * recording. The checks then look from two sides: what the fake received, assembled or was told to
 * delete, and what the network trace recorded for the take. The trace groups requests by take id,
 * so each test sets that id before the attempt starts.
 */
#include "delivery/StreamedAttempt.h"
#include "audio/Transcription.h"
#include "support/UploadTest.h"

#include <QJsonArray>

using namespace vq;
using namespace vq::test;

namespace {

const QString kChunk = QStringLiteral("/api/v1/transcribe/chunk");

// The first attempt of a streamed take end to end against the fake: real slices, the race, real
// transcription requests traced under the take.
class StreamedAttemptTest : public UploadTest {
protected:
    // Called by the race once per road it opens. A handle gives the streamed request with the
    // tail, traced as "stream"; none gives the whole recording on a fresh connection, traced as
    // "batch".
    QCoro::Task<ServiceResult<RoadAnswer>> transcribe(std::optional<AudioUploadHandle> h, CancelToken token)
    {
        TranscriptionRequest r;
        r.wav = wav;
        r.meta = DictationMeta{};
        r.upload = h;
        r.tail = h ? tail : QByteArray();
        r.fresh = !h;
        r.trace = TraceTag{takeId, h ? QStringLiteral("stream") : QStringLiteral("batch")};
        const bool streamed = h.has_value();
        auto answer = co_await TranscriptionApi::transcribe(client(), std::move(r), std::move(token));
        if (!answer)
            co_return std::move(answer).error();
        co_return RoadAnswer{*answer, streamed};
    }
    // The uploader is held by reference while the race runs, so the caller must keep it alive
    // until the task has finished.
    QCoro::Task<ServiceResult<RoadAnswer>> attempt(AudioUploader& up)
    {
        return raceStream(
            up,
            [this](std::optional<AudioUploadHandle> h, CancelToken t) {
                return transcribe(std::move(h), std::move(t));
            },
            {}, *clock);
    }

    // A 1.2 s take: two slices of 0.5 s and a tail of 0.2 s.
    const QByteArray first = pcm(16'000, 1);
    const QByteArray second = pcm(16'000, 2);
    const QByteArray tail = pcm(6'400, 3);
    // Built from the three parts above, so it must stay declared after them. With 20 bytes of
    // header it is 20 + 16,000 + 16,000 + 6,400 = 38,420 bytes.
    const QByteArray wav = QByteArray("RIFF") + QByteArray(4, '\0') + "WAVEdata" + QByteArray(4, '\0') + first +
        second + tail;
    // The uploader's own id, which puts the slices and the transcription under one take in the
    // trace.
    QString takeId;
};

TEST_F(StreamedAttemptTest, AHealthyStreamAnswersAndStaysForTheService)
{
    auto up = uploader();
    takeId = up->id();
    up->send(first);
    up->send(second);
    const auto answer = finish(attempt(*up));
    ASSERT_TRUE(answer.ok());
    EXPECT_TRUE(answer->streamed);
    // Gives a delete that was sent late the chance to arrive before the count is checked.
    settle();
    EXPECT_EQ(deletes(), 0);
    ASSERT_TRUE(fake->assembled(up->id()));
    // The fake joined both slices and the tail in order, which is the take's audio without the
    // header.
    EXPECT_EQ(*fake->assembled(up->id()), first + second + tail);

    const auto takes = trace->takes();
    ASSERT_EQ(takes.size(), 1u);
    // Two slices and then the streamed transcription, which is why index 2 is read next.
    ASSERT_EQ(takes[0].requests.size(), 3u);
    const NetTrace::Request& streamed = *takes[0].requests[2];
    EXPECT_EQ(streamed.leg, QStringLiteral("stream"));
    EXPECT_EQ(streamed.session, QStringLiteral("api"));
    EXPECT_EQ(streamed.status, 200);
    // The tail is only one part of the body, so the request must be larger than it.
    EXPECT_GT(streamed.bytes, tail.size());
}

TEST_F(StreamedAttemptTest, ATakeTooShortForASliceSendsItsWholeRecordingAtKeyUp)
{
    // Slices go every 5 s: a shorter take has no stream to name, so its whole recording goes at
    // key-up on a fresh connection, not after the hedge's 2.5 s, and it answers alone.
    auto up = uploader();
    takeId = up->id();
    trace->keyUp(takeId);
    const auto answer = finish(attempt(*up));
    ASSERT_TRUE(answer.ok());
    EXPECT_FALSE(answer->streamed);
    trace->answered(takeId, false, true);
    const QJsonArray takes = trace->report().value(QStringLiteral("takes")).toArray();
    ASSERT_EQ(takes.size(), 1);
    const QJsonArray requests = takes[0].toObject().value(QStringLiteral("requests")).toArray();
    ASSERT_EQ(requests.size(), 1) << "no slice, no streamed request";
    const QJsonObject whole = requests[0].toObject();
    EXPECT_EQ(whole.value(QStringLiteral("leg")), QStringLiteral("batch"));
    EXPECT_EQ(whole.value(QStringLiteral("session")), QStringLiteral("fresh"));
    // The clock has not moved since key-up, so the request went out without any wait.
    EXPECT_EQ(whole.value(QStringLiteral("start_ms")), 0);
    const QList<RecordedRequest> sent = fake->requests(QStringLiteral("/api/v1/transcribe"));
    ASSERT_EQ(sent.size(), 1);
    ASSERT_TRUE(sent[0].part("file"));
    EXPECT_EQ(sent[0].part("file")->body, wav);
}

TEST_F(StreamedAttemptTest, ARescueThatBeatsASlowStreamDeletesTheStreamAndIsTraced)
{
    // Queued answers are used in order: the first slice succeeds and the second hangs. With a
    // slice still open the stream yields no handle, which leaves the race to the rescue.
    fake->queue("POST", kChunk, FakeAnswer::json({}));
    fake->queue("POST", kChunk, FakeAnswer::stall());
    auto up = uploader();
    takeId = up->id();
    trace->keyUp(takeId);
    up->send(first);
    up->send(second);
    // Both slices must have reached the fake before virtual time moves, or the stall would not be
    // in place when the race begins.
    ASSERT_TRUE(waitForSlices(2));
    auto task = attempt(*up);
    // Exactly the hedge delay, so the rescue starts on the last step.
    advanceInSteps(2'500);
    const auto answer = finish(task);
    ASSERT_TRUE(answer.ok());
    EXPECT_FALSE(answer->streamed);
    trace->answered(takeId, false, true);
    EXPECT_TRUE(up->isAbandoned());
    // The stream is deleted once its stalled slice has given up (its 5 s idle time-out).
    EXPECT_EQ(deletes(), 0);
    advanceInSteps(5'000);
    // The count takes in the delete as well: two posted slices and one delete make three.
    ASSERT_TRUE(waitForSlices(3));
    EXPECT_EQ(deletes(), 1);
    EXPECT_FALSE(fake->hasUpload(up->id()));

    const QJsonObject report = trace->report();
    const QJsonArray takes = report.value(QStringLiteral("takes")).toArray();
    ASSERT_EQ(takes.size(), 1);
    const QJsonObject take = takes[0].toObject();
    EXPECT_EQ(take.value(QStringLiteral("rescue_started")), true);
    EXPECT_EQ(take.value(QStringLiteral("rescue_won")), true);
    EXPECT_EQ(take.value(QStringLiteral("streamed")), false);
    EXPECT_EQ(take.value(QStringLiteral("fresh_used")), true);
    // Measured from key-up: the rescue left at 2,500 ms and was answered without further virtual
    // delay.
    EXPECT_EQ(take.value(QStringLiteral("text_ms")).toInteger(), 2'500);
    const QJsonArray requests = take.value(QStringLiteral("requests")).toArray();
    // Two slices and the rescue. No streamed transcription appears, because the handle for it
    // never came.
    ASSERT_EQ(requests.size(), 3);
    const QJsonObject slice0 = requests[0].toObject();
    EXPECT_EQ(slice0.value(QStringLiteral("leg")), QStringLiteral("slice"));
    EXPECT_EQ(slice0.value(QStringLiteral("session")), QStringLiteral("slices"));
    EXPECT_EQ(slice0.value(QStringLiteral("index")), 0);
    EXPECT_EQ(slice0.value(QStringLiteral("bytes")), 16'000);
    EXPECT_EQ(slice0.value(QStringLiteral("status")), 200);
    EXPECT_EQ(slice0.value(QStringLiteral("start_ms")), 0);
    // The stalled slice ended in its time-out: an end and an error, no status.
    const QJsonObject slice1 = requests[1].toObject();
    EXPECT_EQ(slice1.value(QStringLiteral("index")), 1);
    EXPECT_TRUE(slice1.contains(QStringLiteral("end_ms")));
    EXPECT_TRUE(slice1.contains(QStringLiteral("error")));
    EXPECT_FALSE(slice1.contains(QStringLiteral("status")));
    const QJsonObject rescue = requests[2].toObject();
    EXPECT_EQ(rescue.value(QStringLiteral("leg")), QStringLiteral("batch"));
    EXPECT_EQ(rescue.value(QStringLiteral("session")), QStringLiteral("fresh"));
    EXPECT_EQ(rescue.value(QStringLiteral("start_ms")), 2'500);
    EXPECT_EQ(rescue.value(QStringLiteral("status")), 200);
    EXPECT_EQ(rescue.value(QStringLiteral("reused")), false); // a fresh connection
    EXPECT_EQ(rescue.value(QStringLiteral("proto")), QStringLiteral("http/1.1"));
}

TEST_F(StreamedAttemptTest, AFailedAttemptDeletesTheStreamItCannotUseAgain)
{
    // Answers every transcription with 503, whichever road it takes; the slices go to another path
    // and still succeed.
    fake->on("POST", QStringLiteral("/api/v1/transcribe"), FakeAnswer::error(503, QStringLiteral("Busy")));
    auto up = uploader();
    takeId = up->id();
    up->send(first);
    const auto answer = finish(attempt(*up));
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().reason, Unavailable::http5xx);
    trace->failed(takeId, answer.error());
    // One slice was sent, so the second request awaited here is the delete.
    ASSERT_TRUE(waitForSlices(2));
    EXPECT_EQ(deletes(), 1);
    const QJsonObject take = trace->report().value(QStringLiteral("takes")).toArray()[0].toObject();
    EXPECT_EQ(take.value(QStringLiteral("error")), NetTrace::describe(answer.error()));
    // A failed take still gets the time its outcome was known, but no paste time, since there was
    // nothing to paste.
    EXPECT_TRUE(take.contains(QStringLiteral("text_ms")));
    EXPECT_FALSE(take.contains(QStringLiteral("paste_ms")));
    // The streamed request failed before the hedge was due, so the attempt ended with its error
    // and the whole recording was not tried.
    EXPECT_EQ(take.value(QStringLiteral("rescue_started")), false);
}

} // namespace
