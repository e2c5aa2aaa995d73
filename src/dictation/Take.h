#pragma once

#include "audio/DictationMeta.h"
#include "core/Task.h"
#include "dictation/CaptureLine.h"
#include "dictation/TypingContext.h"
#include "platform/Workspace.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

class AudioUploader;

// One take, from the press that asks for it to the moment its text was delivered (or it was
// dropped). Shared by the session's lists and the tasks that deliver it. Takes into the cursor
// complete strictly in the order they were made: a take completes only after its `previous`.
// Main thread only.
class Take : public std::enable_shared_from_this<Take> {
public:
    Take(TakeDestination destination, std::optional<QString> practiceStep, std::optional<QString> app, bool formatting,
         qint64 keyDownMs);
    ~Take();
    Take(const Take&) = delete;
    Take& operator=(const Take&) = delete;

    const TakeDestination destination;
    const std::optional<QString> practiceStep; // the walkthrough step of a practice take
    const qint64 keyDownMs; // monotonic, when the take was asked for
    const std::optional<QString> app; // the front application's id at the press
    const bool formatting; // formatting was on at the press

    std::optional<QString> targetApp;
    std::optional<RunningApp> target; // the application in front at the press
    std::optional<TypingContext> context; // the typing context read at the start
    std::optional<QString> key; // grace key of the dictate shortcut holding the take
    qint64 graceMs = 0; // the release grace that ended the take
    std::optional<DictationMeta> meta;
    bool earlyPill = false;
    TakeTrigger trigger = TakeTrigger::hold;
    int captureTicket = 0;
    bool handsFree = false; // hands-free when its recording finished
    bool fromBar = false;
    int selectedWords = 0;
    bool holdTipShown = false; // a pro tip was shown above the pill during the take
    std::optional<qint64> keyUpMs; // monotonic, when the recording finished
    std::shared_ptr<Take> previous;
    bool continuesPrevious = false;
    bool stripFinalStop = false;
    std::optional<QString> pasted;
    bool pasteStarted = false;
    bool cancelled = false;
    qint64 streamedBytes = 0; // PCM bytes of the take already streamed
    qint64 drainedBytes = 0; // PCM bytes taken from the recorder by the streaming loop
    bool autoFinished = false;
    // Delivery's work for the take, cancelled when the take is cancelled from the pill.
    CancelToken delivery;
    CancelToken upload; // the streamed upload's loop, cancelled when the recording ends
    std::shared_ptr<AudioUploader> uploader; // the take's streamed upload; none when nothing streams

    bool isDone() const { return m_done.isSet(); }
    bool isFinishing() const { return m_finishing; }
    // Returns once the take has completed, or at once when `token` is cancelled first.
    QCoro::Task<void> done(CancelToken token = {}) const;
    // Asks the take to complete; it does once its previous one has. Once only.
    void finish();

private:
    void complete();
    static QCoro::Task<void> completeAfter(std::shared_ptr<Take> previous, std::weak_ptr<Take> self, CancelToken life);

    bool m_finishing = false;
    AsyncEvent m_done;
    std::optional<QCoro::Task<void>> m_waitForPrevious;
    CancelToken m_life; // cancelled as the take goes: its wait for the previous one ends with it
};

} // namespace vq
