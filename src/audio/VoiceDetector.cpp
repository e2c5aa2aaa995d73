/*
 * Scores hops of audio for a voice and keeps one scorer built ahead on a serial queue. prepare()
 * queues a build that wraps a new classifier and stores it as the spare; take() hands the spare
 * over and leaves none, so it needs another prepare() to refill. The mutex guards the spare and
 * the building flag, which the queue and the callers share.
 */
#include "audio/VoiceDetector.h"

#include "core/Shared.h"

#include <algorithm>

namespace vq {

ClassifierVoiceDetector::ClassifierVoiceDetector(std::unique_ptr<VoiceClassifier> classifier)
    : m_classifier(std::move(classifier))
{ }

float ClassifierVoiceDetector::voiceScore(std::span<const qint16> hop)
{
    if (m_failed)
        return 1.0f;
    if (hop.empty())
        return 0.0f;
    QList<float> scores;
    if (!m_classifier->analyze(hop, scores)) {
        // The failure lasts: later hops return at the top without asking the classifier again, so
        // the error is logged once.
        m_failed = true;
        m_log.error("voice detector failed, the rest of the take is sent whole: the classifier stopped working");
        return 1.0f;
    }
    return scores.isEmpty() ? 0.0f : *std::max_element(scores.begin(), scores.end());
}

VoiceDetectorSpare::VoiceDetectorSpare(Factory factory) : m_factory(std::move(factory)) { }

VoiceDetectorSpare::~VoiceDetectorSpare() = default;

void VoiceDetectorSpare::prepare()
{
    std::lock_guard lock(m_mutex);
    if (m_spare || m_building)
        return;
    m_building = true;
    m_queue.async([this] {
        QString error;
        std::unique_ptr<VoiceClassifier> classifier = m_factory(&error);
        std::shared_ptr<VoiceDetector> built;
        if (classifier)
            built = std::make_shared<ClassifierVoiceDetector>(std::move(classifier));
        else
            m_log.error("voice detector unavailable, take runs ungated: ", error);
        // Locked only after the factory has run, so a slow build doesn't hold up take(). A failed
        // build stores null and clears the flag, and the next prepare() tries again.
        std::lock_guard lock(m_mutex);
        m_spare = std::move(built);
        m_building = false;
    });
}

std::shared_ptr<VoiceDetector> VoiceDetectorSpare::take()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_spare, nullptr);
}

void VoiceDetectorSpare::sync()
{
    m_queue.sync([] {});
}

VoiceDetectorSpare& VoiceDetectorSpare::shared() { return Shared<VoiceDetectorSpare>::get(); }

} // namespace vq
