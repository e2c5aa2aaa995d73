#pragma once

#include "audio/AudioUploadHandle.h"
#include "audio/DictationMeta.h"
#include "audio/ReleaseGraceReport.h"
#include "audio/SpeechVerdict.h"
#include "core/Decoding.h"
#include "core/Task.h"
#include "service/ClientError.h"
#include "service/TraceTag.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyle.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// Whether the service translated a take into English as asked.
enum class TranslateOutcome {
    translated,
    translateFailed
};

template <>
struct WireTable<TranslateOutcome> {
    static constexpr const char* name = "translation outcome";
    static constexpr WireRow<TranslateOutcome> rows[] = {
        {TranslateOutcome::translated, "translated"},
        {TranslateOutcome::translateFailed, "translateFailed"},
    };
};

// A take's transcript as the service answered it.
struct Transcription {
    QString text; // trimmed of white space and line breaks at both ends
    std::optional<QString> rawText; // before cleanup, trimmed the same way
    std::optional<QString> coachId;
    std::optional<QString> recordId;
    std::optional<TranslateOutcome> outcome; // none for an unknown string
    std::optional<SpeechVerdict> speech; // none for an unknown string

    bool operator==(const Transcription&) const = default;

    // The answer's JSON object: "text" must be a string; "rawText", "coachId", "recordId",
    // "outcome" and "speech" may be absent or null, and must otherwise be strings.
    static Decoded<Transcription> fromJson(const QJsonValue& json);
};

// One take to transcribe: the recording and the options that travel with it.
struct TranscriptionRequest {
    QByteArray wav; // the whole take as a WAV
    bool coach = false;
    bool store = false;
    FormattingLevel format = FormattingLevel::off;
    bool translate = false; // into English
    bool gloss = false; // only without translate
    QStringList keywords;
    std::optional<AudioUploadHandle> upload; // the streamed upload of this take
    QByteArray tail; // PCM after the last streamed slice (with an upload)
    std::optional<ReleaseGraceReport> grace;
    std::optional<DictationMeta> meta; // none: no application is named
    int attempt = 1;
    bool fresh = false; // on a one-off manager
    std::optional<QString> prior; // the text the take continues
    // The person's preferences the service needs, filled by the caller from the settings.
    WritingStyles styles; // the "style" sent for the category in front
    QMap<QString, StyleCategory> styleApps; // the per-application categories, when no metadata is given
    QStringList languages; // the preferred spoken languages
    std::optional<TraceTag> trace; // the take and leg it is traced under
};

class ServerClient;

namespace TranscriptionApi {

// Transcribes one take with a multipart POST to "api/v1/transcribe". With no metadata in the
// request, the hour alone is sent with the per-application categories. When the service no
// longer holds the streamed slices (uploadExpired), the request is sent once more with the whole
// recording instead of the stream.
QCoro::Task<ServiceResult<Transcription>> transcribe(ServerClient& client, TranscriptionRequest request,
                                                     CancelToken token = {});
// One transcription request as it is (no re-send), with `meta` as its metadata.
QCoro::Task<ServiceResult<Transcription>> postTranscription(ServerClient& client, TranscriptionRequest request,
                                                            DictationMeta meta, CancelToken token = {});

} // namespace TranscriptionApi

} // namespace vq
