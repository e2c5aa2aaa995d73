#pragma once

// The start of a take's recording: the microphone's permission, the capture opened on the
// microphones to try (after the previous take's recording has stopped), and, beside it, the
// request metadata and typing context read of the application in front. The take that asked
// may be superseded at any await: each step looks again, and a capture opened for a take no
// longer starting is withdrawn. Main thread only; its tasks end with `life`.

#include "audio/AudioRecorder.h"
#include "core/KeptTasks.h"
#include "core/Task.h"
#include "dictation/CaptureLine.h"
#include "platform/Workspace.h"

#include <memory>
#include <optional>

namespace vq {

class Take;
class TakeRecorder;
struct RecorderError;
struct TakeContext;

class TakeStart {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // `take` is still the one starting.
        virtual bool isStarting(const Take& take) const = 0;
        virtual CaptureLine& captureLine() = 0;
        // A note for hang reports on the recording's state.
        virtual void noteRecording(const char* state) = 0;
        // The ends of a start: the microphone was refused (the take's capture withdrawn), the
        // capture did not open, or the take records now.
        virtual void accessDenied(const std::shared_ptr<Take>& take) = 0;
        virtual void startFailed(const std::shared_ptr<Take>& take, const RecorderError& error) = 0;
        virtual void takeStarted(const std::shared_ptr<Take>& take) = 0;
    };
    // What is read of the application in front for the take.
    struct Reads {
        bool formatting = false;
        bool captureContext = false;
        bool countSelectedWords = false;
    };

    TakeStart(Host& host, TakeRecorder& recorder, const TakeContext& context, CancelToken life);

    // Starts `take` (its capture ticket issued) on `ladder` once `after` (when set) has ended,
    // reading `reads` of `app`.
    void begin(std::shared_ptr<Take> take, std::optional<RunningApp> app, Reads reads, AudioRecorder::Ladder ladder,
               CaptureLine::After after);

private:
    struct MetaRead;
    QCoro::Task<void> readMeta(std::shared_ptr<MetaRead> read, std::optional<RunningApp> app, Reads reads,
                               CancelToken life);
    QCoro::Task<void> startTask(std::shared_ptr<Take> take, AudioRecorder::Ladder ladder, CaptureLine::After after,
                                std::shared_ptr<MetaRead> meta, CancelToken life);

    Host& m_host;
    TakeRecorder& m_recorder;
    const TakeContext& m_context;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
