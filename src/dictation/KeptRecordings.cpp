/*
 * Logs each finished recording, keeps it in a short list and retires its take on a later turn of
 * the event loop.
 */
#include "dictation/KeptRecordings.h"

#include "audio/WavFile.h"

#include <QTimer>

namespace vq {

void KeptRecordings::deliver(Handoff handoff, Retire retire)
{
    // At 32,000 bytes a second, 80,000 bytes of audio log as 2.50 s.
    constexpr double kBytesPerSecond = 16000.0 * 2;
    // Data shorter than a WAV header counts as no audio, not as a negative length.
    const qsizetype pcm = std::max<qsizetype>(0, handoff.wav.size() - WavFile::kHeaderBytes);
    m_logger.notice("recording handed off: ", handoff.wav.size(), " bytes of WAV (", fixed(double(pcm) / kBytesPerSecond, 2),
                    " s), peak ", handoff.peak, ", ", handoff.tail.size(), " bytes not streamed");
    // Copied out before the move below gives the handoff away.
    const std::shared_ptr<Take> take = handoff.take;
    m_received.append(std::move(handoff));
    if (m_received.size() > kKept)
        m_received.removeFirst();
    // Delivery ends on a later turn, as a real one would.
    QTimer::singleShot(0, this, [take, retire = std::move(retire)] { retire(take); });
}

} // namespace vq
