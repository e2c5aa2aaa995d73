#pragma once

#include "core/Clock.h"
#include "core/Logger.h"
#include "core/SerialQueue.h"
#include "platform/OutputVolume.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vq {

// Lowers the default output to a near-silent level while a take records and ramps it back when
// the take ends. A crumb file with the device and the original volume is written before the
// volume goes down and deleted when it is back, so a launch after a crash puts back a volume an
// earlier process left lowered. Every volume change runs on the "com.voxquill.ducking" queue.
class AudioDucking {
public:
    static constexpr double kDuckedLevel = 0.05;
    static constexpr double kDuckAbove = 0.06;
    static constexpr double kTolerance = 0.02;
    static constexpr int kDuckSteps = 6;
    static constexpr int kRestoreSteps = 12;
    static constexpr int kStepMs = 20;

    // `pause` waits between ramp steps on the queue (tests pass one that only records).
    AudioDucking(OutputVolume& volume, QString crumbPath, Clock& clock = Clock::shared(),
                 std::function<void(int ms)> pause = {});
    ~AudioDucking();
    AudioDucking(const AudioDucking&) = delete;
    AudioDucking& operator=(const AudioDucking&) = delete;

    // Lowers the volume unless it is already lowered (the first duck and its deadline stay); puts
    // it back after `restoringAfterSeconds` even if nobody restores it. Returns at once.
    void duck(double restoringAfterSeconds);
    // Puts the volume back ("take ended"). Returns at once.
    void restore();
    // Puts the volume back ("process is ending"), waiting at most `timeoutSeconds` for it.
    void restoreNow(double timeoutSeconds);
    // At launch: puts back a volume an earlier process left lowered. Returns at once.
    void recover();
    // Waits until everything queued so far has run.
    void sync();

    // The crumb's place: "ducked-volume.json" in the application's data folder.
    static QString defaultCrumbPath();
    static AudioDucking& shared();
    static void recoverStranded() { shared().recover(); }

private:
    struct Duck {
        QString device;
        ChannelVolumes original;
        double applied = kDuckedLevel;
        quint64 request = 0;
    };

    void duckNow(quint64 request);
    void undo(const QString& reason);
    void recoverNow();
    void writeCrumb(const QString& device, double original);
    void clearCrumb();
    void step(int ms);

    OutputVolume& m_volume;
    QString m_crumbPath;
    Clock& m_clock;
    std::function<void(int)> m_pause;
    Logger m_log{"AudioDucking"};
    // Queue-only state.
    std::optional<Duck> m_current;
    // Main-thread state: one deadline timer per duck asked for.
    quint64 m_requests = 0;
    std::vector<Clock::TimerId> m_deadlines;
    // Last: destroyed first, running what is queued while the rest is alive.
    SerialQueue m_queue{QStringLiteral("com.voxquill.ducking")};
};

} // namespace vq
