#pragma once

#include "audio/SpeechNudge.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace vq {

class VoiceDetector;

// The speech gate's timings and threshold.
struct SpeechGatePolicy {
    int sampleRate = 16000;
    double hopSeconds = 0.25;
    float threshold = 0.45f;
    double leadInSeconds = 1.5;
    double pauseSeconds = 1.5;
    double pauseTailSeconds = 0.5;
    double quietNudgeSeconds = 15;
    double noSpeechSeconds = 60;
    double stillThereSeconds = 30;
    double stoppingLeadSeconds = 10;
    double autoFinishSeconds = 90;

    int samples(double seconds) const { return int(double(sampleRate) * seconds); }
};

// Sits between the recorder and the streamed upload of a hands-free take: passes speech on with a
// short lead-in and tail, holds back long silences, and watches the silence to nudge the person
// and finally end the take. A value: the runner changes its own copy and hands copies back.
class SpeechGate {
public:
    using Policy = SpeechGatePolicy;

    struct AwaitingSpeech {
        double since;
    };
    struct Speaking { };
    struct Paused {
        double since;
        std::vector<qint16> held;
    };
    struct Quiet {
        double since;
    };
    using State = std::variant<AwaitingSpeech, Speaking, Paused, Quiet>;

    using Nudge = SpeechNudge;

    // A fresh gate: awaiting speech since `now` (seconds on the monotonic clock), or already
    // speaking for a take promoted to hands-free while the person talks.
    SpeechGate(std::shared_ptr<VoiceDetector> detector, double now, bool speaking, Policy policy = {});
    // A gate without a detector: every hop is silence.
    SpeechGate() : SpeechGate(nullptr, 0, false) { }

    // 16-bit little-endian PCM to samples; an odd last byte is dropped.
    static std::vector<qint16> samples(const QByteArray& pcm);
    static QByteArray bytes(const std::vector<qint16>& samples);

    // Takes samples whose newest was captured at `now`; answers what the gate passes on.
    std::vector<qint16> ingest(const std::vector<qint16>& samples, double now);
    // What the gate still holds at the end of the take.
    std::vector<qint16> flush();
    // The nudge due at `now`, if any; the gate is unchanged.
    std::optional<Nudge> tick(double now) const;

    const State& state() const { return m_state; }
    bool isQuiet() const { return std::holds_alternative<Quiet>(m_state); }
    const Policy& policy() const { return m_policy; }

private:
    void step(const std::vector<qint16>& hop, double began, std::vector<qint16>& out);
    void keepInRing(const std::vector<qint16>& samples);

    Policy m_policy;
    std::shared_ptr<VoiceDetector> m_detector;
    State m_state;
    std::vector<qint16> m_ring;
    std::vector<qint16> m_partial;
};

} // namespace vq
