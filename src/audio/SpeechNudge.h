#pragma once

namespace vq {

// The speech gate's advice to the person, shown in the recording capsule: the take stops in n
// seconds, nothing is heard, still there?, no speech, or the take finishes by itself.
class SpeechNudge {
public:
    enum class Kind {
        stopping,
        quiet,
        stillThere,
        noSpeech,
        autoFinish
    };

    static constexpr SpeechNudge stopping(int seconds) { return {Kind::stopping, seconds}; }
    static constexpr SpeechNudge quiet() { return {Kind::quiet, 0}; }
    static constexpr SpeechNudge stillThere() { return {Kind::stillThere, 0}; }
    static constexpr SpeechNudge noSpeech() { return {Kind::noSpeech, 0}; }
    static constexpr SpeechNudge autoFinish() { return {Kind::autoFinish, 0}; }

    constexpr Kind kind() const { return m_kind; }
    // The seconds of `stopping`.
    constexpr int seconds() const { return m_seconds; }

    friend constexpr bool operator==(const SpeechNudge&, const SpeechNudge&) = default;

private:
    constexpr SpeechNudge(Kind kind, int seconds) : m_kind(kind), m_seconds(seconds) { }
    Kind m_kind;
    int m_seconds;
};

} // namespace vq
