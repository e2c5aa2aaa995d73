/*
 * Sends a failed take to a fake transcription service again and checks what the history store
 * holds afterwards. The fixture activates an account, files one failed take and builds a
 * HistoryRetry whose transcribe link goes through RetryTranscription with the test's client. A
 * test scripts the service's answer first, then calls retry, runs the event loop through settle
 * and reads the entry from the store again. The retry and the checks share the store, the failed
 * take's id and the keepAudio flag.
 */
#include "history/HistoryRetry.h"

#include "delivery/RetryTranscription.h"
#include "history/HistoryFixture.h"
#include "support/ServiceTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

class HistoryRetryTest : public HistoryFixture<ServiceTest> {
protected:
    HistoryRetryTest()
    {
        // The account has to be active before recordFailure below: a store without one files
        // nothing, and the tests would have no entry to retry.
        start().activate(kAccount);
        HistoryRetry::Links l;
        l.transcribe = [this](QByteArray wav, std::optional<QString> appId, CancelToken token) {
            RetryTranscription::Preferences now;
            now.translate = true;
            return RetryTranscription::transcribe(client(), std::move(wav), DictationMeta::retrying(appId, {}),
                                                  std::move(now), std::move(token));
        };
        // Reads the member at the time of the call, so a test can switch keepAudio between two
        // retries.
        l.keepAudio = [this] { return keepAudio; };
        retry = std::make_unique<HistoryRetry>(*store, std::move(l));
        failedId = store->recordFailure(wav, 2.0);
    }
    // The retry was built on *store and its links capture this, so it goes while the fixture is
    // still whole.
    ~HistoryRetryTest() override { retry.reset(); }

    // Looks the take up by id on each call and returns a copy, so a check sees the store as it is
    // now. A take that is gone comes back as a default entry.
    HistoryEntry entry() const
    {
        for (const HistoryEntry& e : store->entries())
            if (e.id == failedId)
                return e;
        return {};
    }
    // Runs the loop until the retry of the failed entry settles (a guard of real time for
    // loopback traffic).
    void settle()
    {
        QDeadlineTimer deadline(10'000);
        while (retry->isRetrying(failedId) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // ASSERT returns from settle alone; after a timeout the caller's own checks still run.
        ASSERT_FALSE(retry->isRetrying(failedId));
    }
    static FakeAnswer answer(const QJsonObject& body) { return FakeAnswer::json(body); }

    bool keepAudio = true;
    std::unique_ptr<HistoryRetry> retry;
    QUuid failedId;
};

TEST_F(HistoryRetryTest, AnUnreadableRecordingFailsAtOnceAndSendsNothing)
{
    // With the file gone there is nothing to upload, so the retry has to fail before the call
    // returns; no settle follows.
    QFile::remove(wavOf(failedId));
    retry->retry(entry());
    EXPECT_FALSE(retry->isRetrying(failedId));
    EXPECT_TRUE(retry->hasFailed(failedId));
    EXPECT_TRUE(fake->requests(QStringLiteral("/api/v1/transcribe")).isEmpty());
    EXPECT_TRUE(entry().failed);
}

TEST_F(HistoryRetryTest, ADoubleTapSendsOneRequestWithoutCoachOrStore)
{
    fake->setTranscript(QStringLiteral("Back from the dead"));
    retry->retry(entry());
    // The event loop has not run since the first call, so that retry is still out and this one
    // must be ignored.
    retry->retry(entry());
    EXPECT_TRUE(retry->isRetrying(failedId));
    settle();
    const auto requests = fake->requests(QStringLiteral("/api/v1/transcribe"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("X-Attempt"), QByteArray("1"));
    EXPECT_EQ(requests[0].part("coach"), nullptr);
    EXPECT_EQ(requests[0].part("store"), nullptr);
    ASSERT_NE(requests[0].part("file"), nullptr);
    EXPECT_EQ(requests[0].part("file")->body, wav);
    EXPECT_FALSE(entry().failed);
    EXPECT_EQ(entry().text, QStringLiteral("Back from the dead"));
    // The failure was not counted when it was filed, so the answered retry takes dictations from 0
    // to 1.
    EXPECT_EQ(store->totals().dictations, 1);
    EXPECT_FALSE(retry->hasFailed(failedId));
}

TEST_F(HistoryRetryTest, AnErrorKeepsTheTakeFailedAndATranslateFailureStoresNoRawText)
{
    fake->queue("POST", QStringLiteral("/api/v1/transcribe"), FakeAnswer::error(503, QStringLiteral("Down")));
    retry->retry(entry());
    settle();
    EXPECT_TRUE(retry->hasFailed(failedId));
    EXPECT_TRUE(entry().failed);
    EXPECT_TRUE(entry().hasAudio);

    fake->queue("POST", QStringLiteral("/api/v1/transcribe"),
                answer({{QStringLiteral("text"), QStringLiteral("Hello there")},
                        {QStringLiteral("rawText"), QStringLiteral("Hola")},
                        {QStringLiteral("outcome"), QStringLiteral("translateFailed")}}));
    // Switched off between the two retries: the 503 left the recording in place for this one to
    // upload, and its answer then removes the file.
    keepAudio = false;
    retry->retry(entry());
    EXPECT_FALSE(retry->hasFailed(failedId)); // a new retry starts afresh
    settle();
    EXPECT_FALSE(entry().failed);
    EXPECT_EQ(entry().rawText, std::nullopt);
    EXPECT_EQ(entry().translated, std::nullopt);
    EXPECT_FALSE(entry().hasAudio);
    EXPECT_FALSE(QFileInfo::exists(wavOf(failedId)));
}

TEST_F(HistoryRetryTest, AnExpiredUploadIsSentOnceMore)
{
    // Queued answers go out in order: the first upload gets the 409, the second the translated
    // text, both within one retry call.
    fake->queue(
        "POST", QStringLiteral("/api/v1/transcribe"),
        FakeAnswer::error(409, QStringLiteral("The streamed upload has expired."), QStringLiteral("upload_expired")));
    fake->queue("POST", QStringLiteral("/api/v1/transcribe"),
                answer({{QStringLiteral("text"), QStringLiteral("Hello there")},
                        {QStringLiteral("rawText"), QStringLiteral("Hola")},
                        {QStringLiteral("outcome"), QStringLiteral("translated")}}));
    retry->retry(entry());
    settle();
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/transcribe")).size(), 2);
    EXPECT_EQ(entry().rawText, QStringLiteral("Hola"));
    EXPECT_EQ(entry().translated, true);
}

TEST_F(HistoryRetryTest, AnEmptyAnswerKeepsTheTakeAsOneWithoutSpeech)
{
    fake->queue("POST", QStringLiteral("/api/v1/transcribe"), answer({{QStringLiteral("text"), QString()}}));
    retry->retry(entry());
    settle();
    ASSERT_EQ(store->entries().size(), 1);
    EXPECT_FALSE(entry().failed);
    EXPECT_EQ(entry().noSpeech, true);
    // keepAudio is still true here, so the recording outlives the answer although no words were
    // heard.
    EXPECT_TRUE(entry().hasAudio);
    EXPECT_EQ(read(wavOf(failedId)), wav);
    EXPECT_EQ(store->totals().dictations, 0);
}

TEST_F(HistoryRetryTest, ARetryStillOutWhenItsOwnerGoesEndsQuietly)
{
    // A stalled request gets no answer, so the retry is certain to be out when its owner is
    // destroyed.
    fake->on("POST", QStringLiteral("/api/v1/transcribe"), FakeAnswer::stall());
    retry->retry(entry());
    EXPECT_TRUE(retry->isRetrying(failedId));
    retry.reset();
    EXPECT_TRUE(entry().failed);
}

} // namespace
