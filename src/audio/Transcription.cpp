// The transcription request: its answer and its endpoint.
#include "audio/Transcription.h"

#include "core/JsonFields.h"
#include "service/MultipartForm.h"
#include "service/ServerClient.h"

#include <QJsonObject>

namespace vq {

namespace {

// White space and line breaks off both ends.
QString trimmed(const QString& text) { return text.trimmed(); }

// A tag the service added later is no tag, not a failure.
constexpr auto kTranscriptionFields = Json::fields<Transcription>(
    "a transcription", Json::required("text", &Transcription::text).readAs<QString>(trimmed),
    Json::optional("rawText", &Transcription::rawText).readAs<QString>(trimmed),
    Json::optional("coachId", &Transcription::coachId), Json::optional("recordId", &Transcription::recordId),
    Json::optional("outcome", &Transcription::outcome).readAs<QString>(fromWire<TranslateOutcome>),
    Json::optional("speech", &Transcription::speech).readAs<QString>(fromWire<SpeechVerdict>));

} // namespace

// The field table above does all the decoding, so a new member of the answer needs a row there and
// no change here.
Decoded<Transcription> Transcription::fromJson(const QJsonValue& json) { return kTranscriptionFields.read(json); }

namespace {

// Commas without spaces, so gaps of 120 and 85 become "120,85". An empty list would give an empty
// string; the form below leaves such a part out instead.
QString joined(const QList<qint64>& values)
{
    QStringList parts;
    parts.reserve(values.size());
    for (const qint64 v : values)
        parts.append(QString::number(v));
    return parts.join(QLatin1Char(','));
}

// The requests are logged as the client's.
const Logger kLog{QStringLiteral("ServerClient")};

// The form of one request, its parts in the service's order.
QByteArray transcriptionBody(MultipartForm& form, const TranscriptionRequest& r, const DictationMeta& meta)
{
    if (r.coach)
        form.addText("coach", QStringLiteral("1"));
    if (r.store)
        form.addText("store", QStringLiteral("1"));
    if (!r.keywords.isEmpty())
        form.addText("keywords", r.keywords.join(QLatin1Char(',')));
    // The style and the prior text travel only with a format: with formatting off all three are
    // left out, even when the request holds a prior.
    if (r.format != FormattingLevel::off) {
        form.addText("format", toWire(r.format));
        form.addText("style", r.styles.wireValue(meta.styleCategory));
        if (r.prior && !r.prior->isEmpty())
            form.addText("prior", *r.prior);
    }
    // Translation wins: with both flags set only "translate" is sent.
    if (r.translate)
        form.addText("translate", QStringLiteral("en"));
    else if (r.gloss)
        form.addText("gloss", QStringLiteral("1"));
    // The key and graceMs go with every report, a gap list only when it has entries. The wire
    // names differ from the members: caught is "glitchGapMs", cuts is "cutGapMs", nearMisses is
    // "repressGapMs".
    if (r.grace) {
        const ReleaseGraceReport& g = *r.grace;
        form.addText("graceKey", g.key);
        form.addText("graceMs", QString::number(g.graceMs));
        if (!g.caught.isEmpty())
            form.addText("glitchGapMs", joined(g.caught));
        if (!g.cuts.isEmpty())
            form.addText("cutGapMs", joined(g.cuts));
        if (!g.nearMisses.isEmpty())
            form.addText("repressGapMs", joined(g.nearMisses));
        // In UTC the ISO text ends in Z, so 14:30 in a zone two hours ahead is sent as 12:30:00Z.
        if (g.expiresAt)
            form.addText("graceExpiresAt", g.expiresAt->toUTC().toString(Qt::ISODate));
    }
    form.addText("languages", r.languages.join(QLatin1Char(',')));
    // With an upload the audio is named by its id and number of chunks, and only the tail is
    // attached; a take that left no tail sends no file part at all.
    if (r.upload) {
        form.addText("uploadId", r.upload->id);
        form.addText("chunks", QString::number(r.upload->chunks));
        if (!r.tail.isEmpty())
            form.addFile("tail", "tail.pcm", "application/octet-stream", r.tail);
    } else {
        form.addFile("file", "audio.wav", "audio/wav", r.wav);
    }
    return form.finish();
}

} // namespace

namespace TranscriptionApi {

// The request and metadata are taken by value because the coroutine suspends and may outlast the
// caller's arguments; client is a reference and must live until the task ends.
QCoro::Task<ServiceResult<Transcription>> postTranscription(ServerClient& client, TranscriptionRequest r,
                                                            DictationMeta meta, CancelToken token)
{
    auto made = co_await client.authorizedRequest(QStringLiteral("api/v1/transcribe"));
    token.throwIfCancelled();
    if (!made)
        co_return std::move(made).error();
    ServiceRequest request = std::move(*made);
    request.method = "POST";
    meta.apply(request);
    request.setHeader("X-Attempt", QByteArray::number(r.attempt));
    if (r.trace)
        r.trace->applyTo(request);
    MultipartForm form(MultipartForm::newBoundary(), r.upload ? r.tail.size() : r.wav.size());
    // The header names the boundary that separates the parts, so it must come from the same form
    // that builds the body.
    request.setHeader("Content-Type", form.contentType());
    request.body = transcriptionBody(form, r, meta);

    Clock& clock = Clock::shared();
    // Monotonic, so a change of the system time can't distort the figure. Taken after the body is
    // built, it covers the sending and the decoding.
    const qint64 start = clock.monotonicMs();
    ServiceResult<QByteArray> body = co_await client.send(std::move(request), r.fresh, token);
    if (!body)
        co_return std::move(body).error();
    ServiceResult<Transcription> answer = ServerClient::decodeAnswer<Transcription>(*body);
    if (answer) {
        const qint64 carried = r.upload ? r.tail.size() : r.wav.size();
        kLog.info("Transcribed ", r.wav.size(), " bytes (", carried, " in this request) in ",
                  fixed(double(clock.monotonicMs() - start) / 1000.0, 2), "s");
    }
    co_return answer;
}

QCoro::Task<ServiceResult<Transcription>> transcribe(ServerClient& client, TranscriptionRequest r, CancelToken token)
{
    // A caller that knows no application sends the hour alone.
    const DictationMeta meta = r.meta ? *r.meta : DictationMeta::retrying(std::nullopt, r.styleApps);
    // r is copied here, not moved, because the second request below may still need its recording.
    ServiceResult<Transcription> result = co_await postTranscription(client, r, meta, token);
    if (result || !result.error().is(ClientError::Kind::uploadExpired))
        co_return result;
    kLog.notice("Streamed upload expired; sending the whole recording");
    // Without an upload the body takes the whole-file branch, so wav must hold the full take even
    // when slices of it were streamed.
    r.upload.reset();
    r.tail.clear();
    // The second result goes back whatever it is, so an expired upload costs one extra request at
    // most.
    ServiceResult<Transcription> whole = co_await postTranscription(client, std::move(r), meta, token);
    co_return whole;
}

} // namespace TranscriptionApi

} // namespace vq
