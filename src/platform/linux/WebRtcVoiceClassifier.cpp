/*
 * Scores a stream of 16-bit samples for voice. makeVoiceClassifier() sets up the WebRTC detector
 * and hands it to the classifier, which owns it from then on. analyze() cuts the samples into
 * frames, notes a yes or no for each and appends a score whenever a window ends. Leftover samples
 * and earlier decisions carry over between calls, so one object should be fed one continuous
 * stream.
 */
#include "platform/VoiceClassifier.h"

#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vq {

namespace {

// WebRTC's voice activity detector decides 10 ms frames; a window's score is the share of its
// frames that carry voice.
constexpr int kFrameSamples = 160;
constexpr int kFramesPerWindow = VoiceClassifier::kWindowSamples / kFrameSamples; // 50
constexpr int kFramesPerHop = VoiceClassifier::kHopSamples / kFrameSamples; // 25

class WebRtcVoiceClassifier final : public VoiceClassifier {
public:
    explicit WebRtcVoiceClassifier(webrtc::AudioProcessing* apm) : m_apm(apm) { }
    ~WebRtcVoiceClassifier() override { delete m_apm; }

    bool analyze(std::span<const qint16> samples, QList<float>& scores) override
    {
        if (m_failed)
            return false;
        m_pending.insert(m_pending.end(), samples.begin(), samples.end());
        size_t used = 0;
        // Only whole frames are judged: of 400 samples two frames use 320, and 80 wait for the
        // next call.
        while (m_pending.size() - used >= size_t(kFrameSamples)) {
            webrtc::AudioFrame frame;
            frame.sample_rate_hz_ = kSampleRate;
            frame.num_channels_ = 1;
            frame.samples_per_channel_ = kFrameSamples;
            std::memcpy(frame.data_, m_pending.data() + used, kFrameSamples * sizeof(qint16));
            used += kFrameSamples;
            if (m_apm->ProcessStream(&frame) != webrtc::AudioProcessing::kNoError) {
                // A failure is final: later calls return false at once. Scores appended before it
                // stay in the caller's list.
                m_failed = true;
                return false;
            }
            m_voiced.push_back(m_apm->voice_detection()->stream_has_voice() ? 1 : 0);
            // A window ends every hop once a whole window has been heard.
            if (m_voiced.size() >= size_t(kFramesPerWindow)) {
                const size_t end = m_voiced.size();
                // Scores fall at 50, 75 and 100 decisions. At 100 the oldest 50 are then dropped,
                // and as 50 is a multiple of the hop, the next score comes at 75 again, 25 frames
                // later.
                if ((end - kFramesPerWindow) % kFramesPerHop == 0) {
                    // With 30 voiced frames out of 50 the score is 0.6.
                    const int voiced = std::count(m_voiced.end() - kFramesPerWindow, m_voiced.end(), 1);
                    scores.append(float(voiced) / float(kFramesPerWindow));
                }
            }
            // Only the last window's frames are needed again.
            if (m_voiced.size() >= size_t(2 * kFramesPerWindow))
                m_voiced.erase(m_voiced.begin(), m_voiced.begin() + kFramesPerWindow);
        }
        m_pending.erase(m_pending.begin(), m_pending.begin() + qsizetype(used));
        return true;
    }

private:
    webrtc::AudioProcessing* m_apm;
    std::vector<qint16> m_pending;
    // One entry per frame, oldest first, 1 for voice and 0 for none.
    std::vector<char> m_voiced;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<VoiceClassifier> makeVoiceClassifier(QString* error)
{
    webrtc::AudioProcessing* apm = webrtc::AudioProcessing::Create();
    // Until the classifier takes it over, the detector belongs to this function, so each failure
    // has to delete it; deleting null does nothing. The caller may pass no error string.
    const auto fail = [&](const char* why) -> std::unique_ptr<VoiceClassifier> {
        delete apm;
        if (error)
            *error = QString::fromLatin1(why);
        return nullptr;
    };
    if (!apm)
        return fail("the voice activity detector could not be created");
    if (apm->voice_detection()->Enable(true) != webrtc::AudioProcessing::kNoError ||
        apm->voice_detection()->set_likelihood(webrtc::VoiceDetection::kModerateLikelihood) !=
            webrtc::AudioProcessing::kNoError ||
        apm->voice_detection()->set_frame_size_ms(10) != webrtc::AudioProcessing::kNoError)
        return fail("the voice activity detector refused its settings");
    return std::make_unique<WebRtcVoiceClassifier>(apm);
}

} // namespace vq
