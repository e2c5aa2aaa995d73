#pragma once

// The hand-off of a take's recording: the recorder's stop, the speech gate's last slice spliced
// into what was streamed, and the recording handed to delivery. Keeps the stops still under way:
// the next take's capture opens after the last one, and quitting files the recordings that
// stopped and were never handed over. Main thread only; its tasks end with `life`.

#include "audio/AudioRecorder.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "dictation/CaptureLine.h"
#include "dictation/GatedAudio.h"
#include "dictation/SessionPorts.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vq {

class TakeHandOff {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // Once the application quits, its recordings are filed instead of handed over.
        virtual bool isQuitting() const = 0;
        // A note for hang reports on the recording's state.
        virtual void noteRecording(const char* state) = 0;
        // Takes the grace report of the key that held a take and the window that ended it.
        virtual std::function<std::optional<ReleaseGraceReport>()> graceReport(QString key, qint64 ms) = 0;
        // What delivery calls at each take's end.
        virtual TakeDelivery::Retire retire() = 0;
    };

    TakeHandOff(Host& host, TakeRecorder& recorder, TakeDelivery& delivery, Logger& logger, CancelToken life);

    // Stops the recording of `take`: the recorder ends the capture on its own queue while the
    // session goes on with the take's end. `handOff` hands the recording on once stopped.
    void stop(const std::shared_ptr<Take>& take);
    // Hands the recording of `take` (stopped with `stop`), which ended at `stoppedAt` (uptime
    // seconds) held by `grace` (the key and its window; none for hands-free takes), to delivery
    // once stopped, through the speech gate that ran for it.
    void handOff(std::shared_ptr<Take> take, std::optional<GatedAudio> gated, double stoppedAt,
                 std::optional<std::pair<QString, qint64>> grace);
    // Waits for the latest stop to end (or `token` to be cancelled): a new capture opens after it.
    // None when no stop was asked for yet.
    CaptureLine::After afterLastStop(CancelToken token) const;

    // Quitting: waits for the stops under way until they are done or `limit` is cancelled.
    QCoro::Task<void> waitForStops(CancelToken limit);
    // The recordings that stopped and were never handed over; a stop not done in time loses its
    // take. Nothing is handed over after this.
    std::vector<Handoff> takeUnsent();

private:
    struct Stop;
    QCoro::Task<void> stopTask(std::shared_ptr<Stop> stop, CancelToken life);
    QCoro::Task<void> handoffTask(std::shared_ptr<Take> take, std::shared_ptr<Stop> stop,
                                  std::optional<GatedAudio> gated, double stoppedAt,
                                  std::optional<std::pair<QString, qint64>> grace, CancelToken life);

    Host& m_host;
    TakeRecorder& m_recorder;
    TakeDelivery& m_delivery;
    Logger& m_log;
    CancelToken m_life;
    std::shared_ptr<Stop> m_lastStop;
    // Recordings stopping and not yet handed to delivery, oldest first.
    std::vector<std::pair<std::shared_ptr<Take>, std::shared_ptr<Stop>>> m_stopping;
    KeptTasks m_tasks;
};

} // namespace vq
