#pragma once

// The watch over the take that records: the pill's countdown of its last minute and its finish
// at the maximum length, the microphone's signal, the speech gate's verdicts, and a release of the
// dictate key the tap never delivered. One watch at a time: watching a take ends the watch of the
// take before. Main thread only; its task ends with `life`.

#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"

#include <QString>

#include <memory>
#include <optional>

namespace vq {

class Take;

class RecordingWatch {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // `take` is the current take and records.
        virtual bool isRecording(const Take& take) const = 0;
        // A hold take records and no release waits out its grace.
        virtual bool isHolding() const = 0;
        // Whether the dictate key is held now, as the keyboard tells; none when it cannot tell.
        virtual std::optional<bool> isDictateKeyHeld() const = 0;
        virtual void finishRecording(const QString& reason) = 0;
        // The whole seconds left to record, in the countdown window only.
        virtual void showRemaining(std::optional<int> seconds) = 0;
        // The microphone's signal is looked at again.
        virtual void sampleSignal() = 0;
        // The speech gate judges the take; false when it has just ended it.
        virtual bool updateGate(const std::shared_ptr<Take>& take) = 0;
    };

    RecordingWatch(Host& host, Logger& logger, CancelToken life);
    ~RecordingWatch();
    RecordingWatch(const RecordingWatch&) = delete;
    RecordingWatch& operator=(const RecordingWatch&) = delete;

    void watch(std::shared_ptr<Take> take);
    void stop();

private:
    QCoro::Task<void> watchTake(std::shared_ptr<Take> take, CancelToken token, CancelToken life);

    Host& m_host;
    Logger& m_log;
    CancelToken m_life;
    std::optional<CancelToken> m_watch; // the watch of the current recording
    KeptTasks m_tasks;
};

} // namespace vq
