/*
 * Runs TranscriptionApi::transcribe against a fake service and checks the form parts and headers
 * it sends, how it decodes the answer, and when it sends a take a second time. A test shapes the
 * request from take(), sends it, usually through the fixture's transcribe, and then reads what the
 * fake recorded. An answer given with queue serves one request, while one given with on stays in
 * force, and the retry tests depend on that difference. Time comes from the test clock, so logged
 * durations and delayed answers are exact.
 */
#include "audio/Transcription.h"
#include "core/Shared.h"
#include "style/WritingStyle.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"

#include <QRegularExpression>

using namespace vq;
using namespace vq::test;
using Kind = ClientError::Kind;

namespace {

const QString kTranscribe = QStringLiteral("/api/v1/transcribe");

class TranscriptionTest : public ServiceTest {
protected:
    // The baseline is a whole recording with no upload, no formatting and no options. Its app id,
    // hour 14, work category and two languages come back in the expected parts and headers, so
    // changing them here breaks those tables.
    static TranscriptionRequest take()
    {
        TranscriptionRequest r;
        // The explicit length 16 keeps the four zero bytes; without it the array would end after
        // "RIFF". With the 160 bytes of filler the recording is 176 bytes long.
        r.wav = QByteArray("RIFF\0\0\0\0WAVEfmt ", 16) + QByteArray(160, 'a');
        r.meta = DictationMeta{QStringLiteral("org.example.Editor"), 14, StyleCategory::work};
        r.languages = {QStringLiteral("en"), QStringLiteral("de-CH")};
        return r;
    }
    // Sends `r`; the fake holds every slice of the stream it names, as after a healthy upload.
    ServiceResult<Transcription> transcribe(const TranscriptionRequest& r)
    {
        // Slices are numbered from 0, so a handle with 7 chunks stores 0 to 6. The test with two
        // requests in flight calls TranscriptionApi directly and skips this step, relying on its
        // queued answers.
        if (r.upload) {
            for (int i = 0; i < r.upload->chunks; ++i)
                fake->storeSlice(r.upload->id, i, "slice");
        }
        return finish(TranscriptionApi::transcribe(client(), r));
    }

    // Must stay declared before logScope, which is initialised from it.
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
};

using Parts = QList<QPair<QByteArray, QByteArray>>;

Parts textParts(const RecordedRequest& r)
{
    Parts parts;
    for (const FormPart& p : r.multipart->parts)
        parts.append({p.name, p.filename ? QByteArray("<file>") : p.body});
    return parts;
}

// Compares the complete list for each row, so a missing, extra or reordered part fails. The
// options come first, then the languages, and the audio comes last.
TEST_F(TranscriptionTest, ThePartsFollowTheTakesOptionsInOrder)
{
    // The lists are sent joined by commas, {12, 30} as "12,30". The expiry is sent in whole
    // seconds, so the 789 ms here must not appear in graceExpiresAt.
    ReleaseGraceReport fullGrace{QStringLiteral("mod-62"),
                                 350,
                                 {12, 30},
                                 {400},
                                 {900, 1200},
                                 QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6, 789), Qt::UTC)};
    struct Case {
        const char* what;
        // Edits a fresh take() for its row, so no option carries over from one row to the next.
        std::function<void(TranscriptionRequest&)> shape;
        Parts parts;
    };
    const QByteArray langs = "en,de-CH";
    const std::vector<Case> cases{
        {"plain take", [](TranscriptionRequest&) {}, {{"languages", langs}, {"file", "<file>"}}},
        {"formatting off drops format, style and prior",
         [](TranscriptionRequest& r) { r.prior = QStringLiteral("Earlier words"); },
         {{"languages", langs}, {"file", "<file>"}}},
        {"cleanup sends format, the category's style and the prior text",
         [](TranscriptionRequest& r) {
             // Turning formatting on is what lets the style and the prior text through; the row
             // before sets the same prior without a format and sends neither. The style pairs the
             // category from the metadata with its choice, which is formal until the request picks
             // another.
             r.format = FormattingLevel::medium;
             r.prior = QStringLiteral("Earlier words");
         },
         {{"format", "medium"},
          {"style", "work:formal"},
          {"prior", "Earlier words"},
          {"languages", langs},
          {"file", "<file>"}}},
        {"the request's own style pick and languages are sent",
         [](TranscriptionRequest& r) {
             r.format = FormattingLevel::light;
             // Replaces the formal default for this category, so the part reads "work:casual".
             r.styles.setChoice(StyleCategory::work, StyleChoice::casual);
             r.languages = {QStringLiteral("fr")};
         },
         {{"format", "light"}, {"style", "work:casual"}, {"languages", "fr"}, {"file", "<file>"}}},
        {"an empty prior is not sent",
         [](TranscriptionRequest& r) {
             r.format = FormattingLevel::light;
             r.prior = QString();
         },
         {{"format", "light"}, {"style", "work:formal"}, {"languages", langs}, {"file", "<file>"}}},
        {"translate wins over gloss",
         [](TranscriptionRequest& r) {
             // With both flags set only the translate part goes out, and gloss is dropped without
             // an error.
             r.translate = true;
             r.gloss = true;
         },
         {{"translate", "en"}, {"languages", langs}, {"file", "<file>"}}},
        {"gloss alone",
         [](TranscriptionRequest& r) { r.gloss = true; },
         {{"gloss", "1"}, {"languages", langs}, {"file", "<file>"}}},
        {"coach, store and keywords",
         [](TranscriptionRequest& r) {
             r.coach = true;
             r.store = true;
             // Keywords are joined by a comma with no space after it, while the space inside "Qt
             // Quick" is kept.
             r.keywords = {QStringLiteral("Ada"), QStringLiteral("Qt Quick")};
         },
         {{"coach", "1"}, {"store", "1"}, {"keywords", "Ada,Qt Quick"}, {"languages", langs}, {"file", "<file>"}}},
        {"a full grace report",
         [&](TranscriptionRequest& r) { r.grace = fullGrace; },
         {{"graceKey", "mod-62"},
          {"graceMs", "350"},
          {"glitchGapMs", "12,30"},
          {"cutGapMs", "400"},
          {"repressGapMs", "900,1200"},
          {"graceExpiresAt", "2026-02-03T04:05:06Z"},
          {"languages", langs},
          {"file", "<file>"}}},
        {"a grace report with nothing caught",
         [](TranscriptionRequest& r) {
             // Empty lists and an unset expiry leave their parts out, but a grace of 0 ms is still
             // sent as "0".
             r.grace = ReleaseGraceReport{QStringLiteral("key-49-1048576"), 0, {}, {}, {}, {}};
         },
         {{"graceKey", "key-49-1048576"}, {"graceMs", "0"}, {"languages", langs}, {"file", "<file>"}}},
        {"streamed with a tail",
         [](TranscriptionRequest& r) {
             // Once a take has an upload, the file part gives way to the upload's id, its chunk
             // count and the tail, even though the request still holds the whole WAV.
             r.upload = AudioUploadHandle{QStringLiteral("up-17"), 7};
             r.tail = QByteArray(64, 't');
         },
         {{"languages", langs}, {"uploadId", "up-17"}, {"chunks", "7"}, {"tail", "<file>"}}},
        {"streamed without a tail",
         [](TranscriptionRequest& r) {
             // The tail stays empty here, and an empty tail gets no part at all.
             r.upload = AudioUploadHandle{QStringLiteral("up-18"), 3};
         },
         {{"languages", langs}, {"uploadId", "up-18"}, {"chunks", "3"}}},
        {"everything at once",
         [&](TranscriptionRequest& r) {
             // Sets options from the earlier rows together, which fixes their order relative to
             // each other; the rows with one option cannot show that.
             r.coach = r.store = r.translate = true;
             r.keywords = {QStringLiteral("x")};
             r.format = FormattingLevel::high;
             r.prior = QStringLiteral("p");
             r.grace = fullGrace;
             r.upload = AudioUploadHandle{QStringLiteral("u"), 1};
             r.tail = "pcm";
         },
         {{"coach", "1"},
          {"store", "1"},
          {"keywords", "x"},
          {"format", "high"},
          {"style", "work:formal"},
          {"prior", "p"},
          {"translate", "en"},
          {"graceKey", "mod-62"},
          {"graceMs", "350"},
          {"glitchGapMs", "12,30"},
          {"cutGapMs", "400"},
          {"repressGapMs", "900,1200"},
          {"graceExpiresAt", "2026-02-03T04:05:06Z"},
          {"languages", langs},
          {"uploadId", "u"},
          {"chunks", "1"},
          {"tail", "<file>"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TranscriptionRequest r = take();
        c.shape(r);
        const auto result = transcribe(r);
        ASSERT_TRUE(result.ok()) << result.error().description().toStdString();
        const RecordedRequest& seen = fake->requests().last();
        // Has to pass before textParts, which dereferences the form. On failure the message gives
        // the problem found in parsing, or nothing if there was no form.
        ASSERT_TRUE(seen.multipart && seen.multipart->valid)
            << (seen.multipart ? seen.multipart->problem.toStdString() : "");
        EXPECT_EQ(textParts(seen), c.parts);
    }
}

TEST_F(TranscriptionTest, FilePartsCarryTheirNamesTypesAndBytes)
{
    TranscriptionRequest whole = take();
    ASSERT_TRUE(transcribe(whole).ok());
    TranscriptionRequest streamed = take();
    streamed.upload = AudioUploadHandle{QStringLiteral("s"), 2};
    // These 17 bytes start like a delimiter line, with a line break and two dashes, and end with a
    // zero byte, 0xff and the literal's closing zero. They must arrive unchanged, neither escaped
    // nor cut at a zero.
    streamed.tail = QByteArray("\r\n--tail bytes\0\xff", 17);
    ASSERT_TRUE(transcribe(streamed).ok());

    // Both takes are sent before these pointers into the recorded requests are taken, so no later
    // request is recorded while they are in use.
    const FormPart* file = fake->requests()[0].part("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->filename, QByteArray("audio.wav"));
    EXPECT_EQ(file->contentType, QByteArray("audio/wav"));
    EXPECT_EQ(file->body, whole.wav);
    const FormPart* tail = fake->requests()[1].part("tail");
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->filename, QByteArray("tail.pcm"));
    EXPECT_EQ(tail->contentType, QByteArray("application/octet-stream"));
    EXPECT_EQ(tail->body, streamed.tail);
    for (const FormPart& p : fake->requests()[0].multipart->parts) {
        if (!p.filename) {
            EXPECT_EQ(p.contentType, std::nullopt) << p.name.toStdString(); // text parts carry no type
        }
    }
}

TEST_F(TranscriptionTest, TheRequestCarriesTheTakesHeadersAndAFreshBoundary)
{
    TranscriptionRequest r = take();
    r.attempt = 3;
    ASSERT_TRUE(transcribe(r).ok());
    // A line break inside a header value would end that header and start another. The checks below
    // therefore look for X-Injected as well as X-App-Id.
    r.meta->appId = QStringLiteral("evil\r\nX-Injected: 1");
    ASSERT_TRUE(transcribe(r).ok());
    r.meta->appId = QString();
    ASSERT_TRUE(transcribe(r).ok());

    const auto& seen = fake->requests();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].method, QByteArray("POST"));
    EXPECT_EQ(seen[0].bearerToken(), QByteArray(kToken));
    EXPECT_EQ(seen[0].header("X-Consent-Aware"), QByteArray("1"));
    EXPECT_EQ(seen[0].header("X-Attempt"), QByteArray("3"));
    EXPECT_EQ(seen[0].header("X-App-Id"), QByteArray("org.example.Editor"));
    EXPECT_EQ(seen[0].header("X-Local-Hour"), QByteArray("14"));
    // The style travels as a form part, not as a header.
    EXPECT_EQ(seen[0].header("X-Style"), std::nullopt);
    // Not an application id at all: no header rather than a cleaned-up one.
    EXPECT_EQ(seen[1].header("X-App-Id"), std::nullopt);
    EXPECT_EQ(seen[1].header("X-Injected"), std::nullopt);
    EXPECT_EQ(seen[2].header("X-App-Id"), std::nullopt);
    // An empty app id drops only its own header; the hour from the same metadata is still sent.
    EXPECT_EQ(seen[2].header("X-Local-Hour"), QByteArray("14"));

    // The boundary is "Boundary-" followed by a UUID in upper case without braces. The anchors
    // reject anything before or after it in the header.
    const QRegularExpression boundary(QStringLiteral(
        "^multipart/form-data; boundary=(Boundary-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})$"));
    QSet<QString> boundaries;
    for (const auto& request : seen) {
        // A missing header becomes an empty string, which fails the match below instead of reading
        // an empty optional.
        const auto m = boundary.match(QString::fromLatin1(request.header("Content-Type").value_or(QByteArray())));
        ASSERT_TRUE(m.hasMatch());
        boundaries.insert(m.captured(1));
    }
    EXPECT_EQ(boundaries.size(), 3); // two calls never share a boundary
}

// The hour falls back to the clock's, but there is no fallback for the app id. The test clock
// stands still between sending and comparing, so the hour cannot change in between.
TEST_F(TranscriptionTest, WithoutMetadataTheCurrentHourIsSent)
{
    TranscriptionRequest r = take();
    r.meta.reset();
    ASSERT_TRUE(transcribe(r).ok());
    EXPECT_EQ(fake->requests().at(0).header("X-Local-Hour"), QByteArray::number(clock->now().time().hour()));
    EXPECT_EQ(fake->requests().at(0).header("X-App-Id"), std::nullopt);
}

// Both texts lose the white space at their ends, while the line break and indent inside text stay.
// The coach id keeps its spaces, because ids are passed on exactly as received.
TEST_F(TranscriptionTest, TheAnswerIsDecodedAndTheTakeLogged)
{
    fake->queue("POST", kTranscribe,
                FakeAnswer::json({{QStringLiteral("text"), QStringLiteral("  Hello,\n  world. \n")},
                                  {QStringLiteral("rawText"), QStringLiteral("\thello world\n")},
                                  {QStringLiteral("coachId"), QStringLiteral(" c-1 ")},
                                  {QStringLiteral("recordId"), QStringLiteral("r-9")},
                                  {QStringLiteral("outcome"), QStringLiteral("translated")},
                                  {QStringLiteral("speech"), QStringLiteral("none")}}));
    TranscriptionRequest r = take();
    const auto result = transcribe(r);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->text, QStringLiteral("Hello,\n  world."));
    EXPECT_EQ(result->rawText, QStringLiteral("hello world"));
    EXPECT_EQ(result->coachId, QStringLiteral(" c-1 "));
    EXPECT_EQ(result->recordId, QStringLiteral("r-9"));
    EXPECT_EQ(result->outcome, TranslateOutcome::translated);
    EXPECT_EQ(result->speech, SpeechVerdict::none);
    // The one arg call fills both %1 places, giving "Transcribed 176 bytes (176 in this request)".
    // The duration is 0.00s because the test clock is not advanced.
    EXPECT_TRUE(log->contains(QStringLiteral("Transcribed %1 bytes (%1 in this request) in 0.00s").arg(r.wav.size())));

    // A streamed take with an empty tail names the WAV's size first and 0 for this request.
    r.upload = AudioUploadHandle{QStringLiteral("u"), 4};
    ASSERT_TRUE(transcribe(r).ok());
    EXPECT_TRUE(log->contains(QStringLiteral("Transcribed %1 bytes (0 in this request) in 0.00s").arg(r.wav.size())));
}

// The text field is required, and rawText does not stand in for it. The log line is written only
// for a decoded answer, so it must be missing here.
TEST_F(TranscriptionTest, AnAnswerWithoutTextIsADecodingError)
{
    fake->queue("POST", kTranscribe, FakeAnswer::json({{QStringLiteral("rawText"), QStringLiteral("words")}}));
    const auto result = transcribe(take());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, Kind::decoding);
    EXPECT_FALSE(log->contains(QStringLiteral("Transcribed")));
}

// Only the first request meets the queued 409. The second drops the upload id, chunks and tail and
// carries the full WAV, and the caller sees one successful result.
TEST_F(TranscriptionTest, AnExpiredStreamIsSentOnceMoreAsTheWholeRecording)
{
    fake->queue("POST", kTranscribe, FakeAnswer::error(409, QStringLiteral("Upload expired")));
    TranscriptionRequest r = take();
    r.upload = AudioUploadHandle{QStringLiteral("up-5"), 9};
    r.tail = "tail";
    r.fresh = true;
    const auto result = transcribe(r);
    ASSERT_TRUE(result.ok()) << result.error().description().toStdString();
    const auto& seen = fake->requests();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].partNames(), (QList<QByteArray>{"languages", "uploadId", "chunks", "tail"}));
    EXPECT_EQ(seen[1].partNames(), (QList<QByteArray>{"languages", "file"}));
    EXPECT_EQ(seen[1].part("file")->body, r.wav);
    EXPECT_TRUE(log->contains(QStringLiteral("Streamed upload expired; sending the whole recording")));
}

// The 409 stays in force, so the resend with the whole recording fails too and the error reaches
// the caller after two requests. A 503 is not retried even though the take has an upload, so the
// running total rises by one to 3.
TEST_F(TranscriptionTest, ASecondExpiryOrAnotherFailureIsNotSentAgain)
{
    fake->on("POST", kTranscribe, FakeAnswer::error(409, QStringLiteral("Upload expired")));
    TranscriptionRequest r = take();
    r.upload = AudioUploadHandle{QStringLiteral("up-6"), 2};
    const auto expired = transcribe(r);
    ASSERT_FALSE(expired.ok());
    EXPECT_EQ(expired.error().kind, Kind::uploadExpired);
    EXPECT_EQ(fake->requests().size(), 2);

    fake->on("POST", kTranscribe, FakeAnswer::error(503, QStringLiteral("Busy")));
    const auto busy = transcribe(r);
    ASSERT_FALSE(busy.ok());
    EXPECT_EQ(busy.error().kind, Kind::unavailable);
    EXPECT_EQ(fake->requests().size(), 3);
}

// A missing token is reported as notSignedIn before anything reaches the service.
TEST_F(TranscriptionTest, NoTokenMeansNothingIsSent)
{
    tokens->setToken(std::nullopt);
    const auto result = transcribe(take());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, Kind::notSignedIn);
    settle();
    EXPECT_TRUE(fake->requests().isEmpty());
}

// The first answer is held back for 3 seconds of test time, so the second call has to finish while
// the first is still pending. A client that sent its transcriptions one after another would never
// get that far.
TEST_F(TranscriptionTest, TheWholeRecordingAndTheStreamCanBeInFlightTogether)
{
    fake->queue("POST", kTranscribe,
                FakeAnswer::json({{QStringLiteral("text"), QStringLiteral("stream")}}).after(3'000));
    fake->queue("POST", kTranscribe, FakeAnswer::json({{QStringLiteral("text"), QStringLiteral("whole")}}));
    TranscriptionRequest streamed = take();
    streamed.upload = AudioUploadHandle{QStringLiteral("s"), 1};
    auto first = TranscriptionApi::transcribe(client(), streamed);
    // Answers are handed out in the order requests arrive. Waiting here makes sure the streamed
    // take gets the delayed answer and not the one meant for the whole recording.
    ASSERT_TRUE(fake->waitForRequests(1));
    auto second = TranscriptionApi::transcribe(client(), take());
    EXPECT_EQ(finish(second)->text, QStringLiteral("whole"));
    EXPECT_FALSE(first.isReady());
    clock->advance(3'000);
    EXPECT_EQ(finish(first)->text, QStringLiteral("stream"));
}

} // namespace
