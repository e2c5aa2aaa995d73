/*
 * Sends a stored recording through the transcription service once and turns the answer into the
 * history's transcript. A service error is handed back unchanged, with no further attempt here.
 */
#include "delivery/RetryTranscription.h"

namespace vq::RetryTranscription {

// The client is held by reference across the wait and must outlive the task; the other arguments
// are the coroutine's own copies, so they can be moved into the request.
QCoro::Task<ServiceResult<HistoryStore::Transcript>> transcribe(ServerClient& client, QByteArray wav,
                                                                std::optional<DictationMeta> meta,
                                                                Preferences preferences, CancelToken token)
{
    TranscriptionRequest request;
    request.wav = std::move(wav);
    request.coach = false;
    request.store = false;
    request.format = preferences.format;
    request.translate = preferences.translate;
    request.meta = std::move(meta);
    request.attempt = 1;
    request.styles = std::move(preferences.styles);
    request.styleApps = std::move(preferences.styleApps);
    request.languages = std::move(preferences.languages);
    ServiceResult<Transcription> answer = co_await TranscriptionApi::transcribe(client, std::move(request),
                                                                                std::move(token));
    if (!answer)
        co_return answer.error();
    const Transcription& heard = *answer;
    const bool translated = heard.outcome == TranslateOutcome::translated;
    // A failed translation gives no raw text and a false translated flag; other outcomes pass the
    // raw text on as it came.
    std::optional<QString> rawText = heard.outcome == TranslateOutcome::translateFailed ? std::nullopt : heard.rawText;
    co_return HistoryStore::Transcript(heard.text, std::move(rawText), translated);
}

} // namespace vq::RetryTranscription
