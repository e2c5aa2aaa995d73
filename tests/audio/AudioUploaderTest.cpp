/*
 * Sends a recording to a fake service in slices while it is being made, and checks the requests,
 * the final handle and the clean-up. Slices go out one at a time in order, and the handle, which
 * carries the stream's id and slice count, is given only if all of them succeeded. Any failure
 * abandons the stream for good, so that the caller can send the whole recording instead.
 * Discarding a stream sends a DELETE to the service. The slices() helper lists those requests too,
 * so the counts below include them.
 */
#include "style/StyleSettings.h"
#include "support/UploadTest.h"

#include <QRegularExpression>

using namespace vq;
using namespace vq::test;

namespace {

const QString kChunk = QStringLiteral("/api/v1/transcribe/chunk");

class AudioUploaderTest : public UploadTest { };

// The headers the uploader sets, in the order they arrived (the common ones left out).
QList<QByteArray> sliceHeaderNames(const RecordedRequest& r)
{
    static const QList<QByteArray> own{"X-Upload-Id", "X-Chunk-Index", "X-App-Id",    "X-Local-Hour",
                                       "X-Languages", "X-Keywords",    "Content-Type"};
    QList<QByteArray> names;
    // The request's headers form the outer loop, so the result keeps the order in which they were
    // sent.
    for (const auto& [name, value] : r.headers) {
        for (const QByteArray& o : own) {
            // Header names are not case-sensitive in HTTP. The spelling from the list above is
            // added, so the comparison does not depend on how the name was written on the wire.
            if (name.compare(o, Qt::CaseInsensitive) == 0)
                names.append(o);
        }
    }
    return names;
}

TEST_F(AudioUploaderTest, SlicesGoInOrderWithTheStreamsHeadersAndTheHandleCountsThem)
{
    const DictationMeta meta{QStringLiteral("org.example.Editor"), 9, StyleCategory::work};
    auto up = uploader({QStringLiteral("Grafana"), QStringLiteral("Kubernetes")}, meta);
    // The id is a UUID in upper case without braces, whereas QUuid's default text is in lower case
    // with them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(up->id())
                    .hasMatch())
        << up->id().toStdString();
    up->send(pcm(3200, 1));
    up->send(QByteArray()); // an empty drain is not a slice
    up->send(pcm(3200, 2));
    up->send(pcm(1600, 3));
    const auto handle = finish(up->handle());
    // The empty send in the middle is not counted, and it leaves no gap in the indexes checked
    // below.
    ASSERT_TRUE(handle);
    EXPECT_EQ(*handle, (AudioUploadHandle{up->id(), 3}));

    const auto sent = slices();
    ASSERT_EQ(sent.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const RecordedRequest& r = sent[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.header("X-Upload-Id"), up->id().toLatin1());
        EXPECT_EQ(r.header("X-Chunk-Index"), QByteArray::number(i));
        EXPECT_EQ(r.header("X-App-Id"), QByteArray("org.example.Editor"));
        EXPECT_EQ(r.header("X-Local-Hour"), QByteArray("9"));
        EXPECT_EQ(r.header("X-Languages"), QByteArray("en,fr"));
        EXPECT_EQ(r.header("Content-Type"), QByteArray("application/octet-stream"));
        EXPECT_EQ(r.bearerToken(), QByteArray(kToken));
        // The second argument gives each slice its own content, so slices sent under the wrong
        // index would be noticed.
        EXPECT_EQ(r.body, pcm(i == 2 ? 1600 : 3200, i + 1));
        // The keywords go with the first slice only.
        if (i == 0) {
            EXPECT_EQ(r.header("X-Keywords"), QByteArray("Grafana,Kubernetes"));
            EXPECT_EQ(sliceHeaderNames(r),
                      (QList<QByteArray>{"X-Upload-Id", "X-Chunk-Index", "X-App-Id", "X-Local-Hour", "X-Languages",
                                         "X-Keywords", "Content-Type"}));
        } else {
            EXPECT_EQ(r.header("X-Keywords"), std::nullopt);
        }
    }
    // The fake holds the stream and assembles it with a tail.
    EXPECT_EQ(fake->assemble(up->id(), 3, pcm(10, 9)), pcm(3200, 1) + pcm(3200, 2) + pcm(1600, 3) + pcm(10, 9));
}

TEST_F(AudioUploaderTest, NoLanguagesStillSendsTheHeaderAndNoKeywordsSendsNone)
{
    settings.style().setPreferredLanguages({});
    auto up = uploader();
    up->send(pcm(320));
    ASSERT_TRUE(finish(up->handle()));
    ASSERT_EQ(slices().size(), 1);
    // An empty value is expected here, not a missing header: with no languages the header is still
    // sent. Keywords and metadata are left out altogether.
    EXPECT_EQ(slices()[0].header("X-Languages"), QByteArray(""));
    EXPECT_EQ(slices()[0].header("X-Keywords"), std::nullopt);
    EXPECT_EQ(slices()[0].header("X-App-Id"), std::nullopt); // no metadata, no metadata headers
}

TEST_F(AudioUploaderTest, AFailedSliceStopsTheLaterOnesAndTheHandleIsNone)
{
    // The answers are used in order, so slices 0 and 1 are accepted and slice 2 gets the 500.
    fake->queue("POST", kChunk, FakeAnswer::json({}));
    fake->queue("POST", kChunk, FakeAnswer::json({}));
    fake->queue("POST", kChunk, FakeAnswer::error(500, QStringLiteral("Overloaded")));
    auto up = uploader();
    for (int i = 0; i < 5; ++i)
        up->send(pcm(640, i));
    EXPECT_EQ(finish(up->handle()), std::nullopt);
    EXPECT_TRUE(up->isAbandoned());
    // Gives a stray request time to arrive, since a count taken at once could miss it.
    settle();
    EXPECT_EQ(slices().size(), 3); // slices 3 and 4 never left
    EXPECT_TRUE(log->contains(QStringLiteral("Slice 2 refused (HTTP 500); sending the whole recording instead")));
    // Abandoned by a failure: later slices and a discard send nothing more.
    up->send(pcm(640, 9));
    up->discard();
    settle();
    EXPECT_EQ(slices().size(), 3);
}

TEST_F(AudioUploaderTest, ASliceThatCannotReachTheServiceEndsTheStream)
{
    // Nothing listens any more, so the first slice fails to connect instead of being refused with
    // a status.
    fake->stopListening();
    auto up = uploader();
    up->send(pcm(640, 1));
    up->send(pcm(640, 2));
    EXPECT_EQ(finish(up->handle()), std::nullopt);
    EXPECT_TRUE(slices().isEmpty());
    EXPECT_TRUE(log->contains(QStringLiteral("Slice 0 failed: ")));
    // The second slice was already waiting when the first failed. It must be dropped without an
    // attempt, and so without a line of its own.
    EXPECT_FALSE(log->contains(QStringLiteral("Slice 1")));
}

TEST_F(AudioUploaderTest, NoTokenAbandonsWithoutSending)
{
    // Without a token the slice fails before any request is made, yet it ends the stream in the
    // same way as a network failure.
    tokens->setToken(std::nullopt);
    auto up = uploader();
    up->send(pcm(640));
    EXPECT_EQ(finish(up->handle()), std::nullopt);
    EXPECT_TRUE(slices().isEmpty());
    EXPECT_TRUE(log->contains(QStringLiteral("Slice 0 failed: ")));
}

TEST_F(AudioUploaderTest, NoSliceGivesNoHandleWithoutWaiting)
{
    auto up = uploader();
    auto task = up->handle();
    // Ready at once, before any event is processed: with no slice sent there is nothing to wait
    // for.
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(finish(task), std::nullopt);
}

TEST_F(AudioUploaderTest, ALastSliceStillMovingAfterTenSecondsGivesNoneAndTheStreamIsDeletedOnceItSettles)
{
    fake->queue("POST", kChunk, FakeAnswer::json({}));
    // Answered a byte a second: alive to the idle time-out, but done only after 12 s.
    fake->queue("POST", kChunk, FakeAnswer::raw(200, "{\"ok\":true}", "application/json").trickle(1'000));
    auto up = uploader();
    up->send(pcm(640, 1));
    up->send(pcm(640, 2));
    // Both slices must have arrived before the handle is asked for, so that the ten seconds run
    // against the slow second one.
    ASSERT_TRUE(waitForSlices(2));
    auto task = up->handle();
    // Short steps let the trickled bytes arrive in between, so the slice does not look idle. 9750
    // ms is still within the wait, and the next 250 complete the ten seconds.
    advanceInSteps(9'750);
    EXPECT_FALSE(task.isReady());
    advanceInSteps(250);
    EXPECT_EQ(finish(task), std::nullopt);
    EXPECT_TRUE(up->isAbandoned());
    EXPECT_EQ(deletes(), 0); // not while the slice is still on its way
    // This makes 12 seconds in all, enough for the slow answer to finish. Only then may the DELETE
    // go out, so that it cannot overtake the slice.
    advanceInSteps(2'000);
    // Two slices and the DELETE make three requests.
    ASSERT_TRUE(waitForSlices(3));
    EXPECT_EQ(deletes(), 1);
    EXPECT_FALSE(fake->hasUpload(up->id()));
    // The slice that succeeded late does not revive the stream.
    EXPECT_EQ(finish(up->handle()), std::nullopt);
}

TEST_F(AudioUploaderTest, DiscardTwiceSendsOneDelete)
{
    auto up = uploader();
    up->send(pcm(640));
    ASSERT_TRUE(finish(up->handle()));
    up->discard();
    up->discard();
    // The slice and one DELETE. The pause after it gives a second DELETE the chance to show up
    // before they are counted.
    ASSERT_TRUE(waitForSlices(2));
    settle();
    EXPECT_EQ(deletes(), 1);
    const RecordedRequest del = slices().last();
    EXPECT_EQ(del.method, "DELETE");
    EXPECT_EQ(del.header("X-Upload-Id"), up->id().toLatin1());
    // The DELETE carries the same content type as a slice although its body is empty.
    EXPECT_EQ(del.header("Content-Type"), QByteArray("application/octet-stream"));
    EXPECT_TRUE(del.body.isEmpty());
    EXPECT_FALSE(fake->hasUpload(up->id()));
    EXPECT_TRUE(up->isAbandoned());
    EXPECT_EQ(finish(up->handle()), std::nullopt);
}

TEST_F(AudioUploaderTest, TheDeleteOutlivesTheUploader)
{
    auto up = uploader();
    up->send(pcm(640));
    ASSERT_TRUE(waitForSlices(1));
    // Copied now, because the uploader is gone by the time the header is checked.
    const QString id = up->id();
    up->discard();
    // Destroyed straight after the discard, with the DELETE possibly not sent yet. The request
    // must not depend on the uploader being alive.
    up.reset();
    ASSERT_TRUE(waitForSlices(2));
    EXPECT_EQ(slices()[0].method, "POST");
    EXPECT_EQ(slices()[1].method, "DELETE");
    EXPECT_EQ(slices()[1].header("X-Upload-Id"), id.toLatin1());
}

TEST_F(AudioUploaderTest, EverySliceIsTracedUnderTheStream)
{
    auto up = uploader();
    up->send(pcm(640, 1));
    up->send(pcm(320, 2));
    ASSERT_TRUE(finish(up->handle()));
    // Both requests are filed under one take whose id is the upload id, so a trace can be matched
    // to its stream.
    const auto takes = trace->takes();
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0].id, up->id());
    ASSERT_EQ(takes[0].requests.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const NetTrace::Request& r = *takes[0].requests[i];
        EXPECT_EQ(r.leg, QStringLiteral("slice"));
        EXPECT_EQ(r.session, QStringLiteral("slices"));
        EXPECT_EQ(r.index, i);
        EXPECT_EQ(r.bytes, i == 0 ? 640 : 320);
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(r.end);
        EXPECT_EQ(r.proto, QStringLiteral("http/1.1"));
    }
    // The second slice went out on the connection the first one opened.
    EXPECT_EQ(takes[0].requests[0]->reused, false);
    EXPECT_EQ(takes[0].requests[1]->reused, true);
}

} // namespace
