// The transcription request: its answer, and ServerClient's transcribe and postTranscription.
#include "service/Transcription.h"

#include "platform/Workspace.h"

#include "service/MultipartForm.h"
#include "service/ServerClient.h"
#include "app/Settings.h"

#include <QJsonObject>

namespace vq {

// Holds the wire spelling for both directions, since the reader below compares against it.
// Whatever is not `translated` is written as "translateFailed".
QString wireValue(TranslateOutcome outcome)
{
    return outcome == TranslateOutcome::translated ? QStringLiteral("translated") : QStringLiteral("translateFailed");
}

std::optional<TranslateOutcome> translateOutcomeFromWire(QStringView wire)
{
    // Tries each listed outcome through wireValue(), so the two directions cannot drift apart. A
    // new outcome must be added to this list, or its word is read as none.
    for (const auto outcome : {TranslateOutcome::translated, TranslateOutcome::translateFailed}) {
        if (wire == wireValue(outcome))
            return outcome;
    }
    return std::nullopt;
}

namespace {

// An optional string member: absent or null is none; another type fails (false).
bool optionalString(const QJsonObject& object, const char* name, std::optional<QString>& out)
{
    const QJsonValue v = object.value(QLatin1String(name));
    // A missing key comes back from value() as undefined, not null, so both are tested. `out` is
    // left untouched, which means none for the callers' fresh optionals.
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

} // namespace

// Needs an object with a string "text", which may be empty. A member of the wrong type rejects the
// whole answer, so nothing half-read gets out.
std::optional<Transcription> Transcription::fromJson(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject o = json.toObject();
    const QJsonValue text = o.value(QLatin1String("text"));
    if (!text.isString())
        return std::nullopt;
    Transcription t;
    t.text = text.toString().trimmed(); // white space and line breaks off both ends
    std::optional<QString> outcome;
    std::optional<QString> speech;
    if (!optionalString(o, "rawText", t.rawText) || !optionalString(o, "coachId", t.coachId) ||
        !optionalString(o, "recordId", t.recordId) || !optionalString(o, "outcome", outcome) ||
        !optionalString(o, "speech", speech))
        return std::nullopt;
    if (t.rawText)
        t.rawText = t.rawText->trimmed();
    // An unknown word is milder than a wrong type: the outcome stays none and the transcription is
    // still returned.
    if (outcome)
        t.outcome = translateOutcomeFromWire(*outcome);
    if (speech)
        t.speech = speechVerdictFromWire(*speech);
    return t;
}

namespace {

// Writes {120, 85} as "120,85". An empty list would give an empty string, so the callers leave the
// part out instead.
QString joined(const QList<qint64>& values)
{
    QStringList parts;
    parts.reserve(values.size());
    for (const qint64 v : values)
        parts.append(QString::number(v));
    return parts.join(QLatin1Char(','));
}

// The form of one request, its parts in the service's order.
QByteArray transcriptionBody(MultipartForm& form, const TranscriptionRequest& r, const DictationMeta& meta)
{
    const Settings& settings = Settings::shared();
    if (r.coach)
        form.addText("coach", QStringLiteral("1"));
    if (r.store)
        form.addText("store", QStringLiteral("1"));
    if (!r.keywords.isEmpty())
        form.addText("keywords", r.keywords.join(QLatin1Char(',')));
    // The style and the prior text go along only when formatting is on; with it off, neither is
    // sent even if the request holds a prior.
    if (r.format != FormattingLevel::off) {
        form.addText("format", r.format.rawValue());
        form.addText("style", settings.styles().wireValue(meta.styleCategory));
        if (r.prior && !r.prior->isEmpty())
            form.addText("prior", *r.prior);
    }
    // Translation wins: when both are set, only "translate" is sent.
    if (r.translate)
        form.addText("translate", QStringLiteral("en"));
    else if (r.gloss)
        form.addText("gloss", QStringLiteral("1"));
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
        // Converted to UTC first, because Qt writes a local time in ISO form without its offset;
        // in UTC the text ends in "Z" and names one moment.
        if (g.expiresAt)
            form.addText("graceExpiresAt", g.expiresAt->toUTC().toString(Qt::ISODate));
    }
    form.addText("languages", settings.preferredLanguages().join(QLatin1Char(',')));
    // With an upload, the form names it and carries only the tail, if there is one. Without an
    // upload it carries the whole recording.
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

// The request and the meta are taken by value, so they live in the coroutine's frame and stay
// valid across both waits.
QCoro::Task<ServiceResult<Transcription>> ServerClient::postTranscription(TranscriptionRequest r, DictationMeta meta,
                                                                          CancelToken token)
{
    auto made = co_await authorizedRequest(QStringLiteral("api/v1/transcribe"));
    // A cancel that came during the wait for the authorised request ends the call here, before the
    // form is built and the audio copied into it.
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
    // Header and body come from the same form, so the boundary announced is the one between the
    // parts.
    request.setHeader("Content-Type", form.contentType());
    request.body = transcriptionBody(form, r, meta);

    Clock& clock = Clock::shared();
    // Taken after the request is built, so the logged time covers sending and decoding but not the
    // wait for authorisation.
    const qint64 start = clock.monotonicMs();
    ServiceResult<QByteArray> body = co_await send(std::move(request), r.fresh, token);
    if (!body)
        co_return std::move(body).error();
    ServiceResult<Transcription> answer = decodeAnswer<Transcription>(*body);
    if (answer) {
        // For a streamed take of 960000 bytes with a tail of 32000, the log gives 960000 bytes and
        // 32000 in this request. For a whole recording both figures are equal.
        const qint64 carried = r.upload ? r.tail.size() : r.wav.size();
        m_log.info("Transcribed ", r.wav.size(), " bytes (", carried, " in this request) in ",
                   fixed(double(clock.monotonicMs() - start) / 1000.0, 2), "s");
    }
    co_return answer;
}

QCoro::Task<ServiceResult<Transcription>> ServerClient::transcribe(TranscriptionRequest r, CancelToken token)
{
    const Settings& settings = Settings::shared();
    // Settled once, before the first wait, so a second send describes the same moment as the
    // first, even if the user has moved to another application meanwhile.
    const DictationMeta meta = r.meta ? *r.meta
                                      : DictationMeta::now(Workspace::shared(), settings.formatting() != FormattingLevel::off,
                                                           settings.styleApps());
    // Passes a copy of the request: the recording in it is still needed if the upload turns out to
    // have expired.
    ServiceResult<Transcription> result = co_await postTranscription(r, meta, token);
    if (result || !result.error().is(ClientError::Kind::uploadExpired))
        co_return result;
    m_log.notice("Streamed upload expired; sending the whole recording");
    // Without an upload the form takes the branch that sends `wav`, so that must hold the full
    // recording even for a streamed take. The second result is returned whatever it is, so there
    // is no third send.
    r.upload.reset();
    r.tail.clear();
    ServiceResult<Transcription> whole = co_await postTranscription(std::move(r), meta, token);
    co_return whole;
}

} // namespace vq
