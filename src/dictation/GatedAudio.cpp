/*
 * Joins a recording's ungated start to its gated speech, and cuts out the gated bytes still to
 * upload.
 */
#include "dictation/GatedAudio.h"

#include "audio/WavFile.h"

#include <algorithm>

namespace vq {

GatedAudio::Spliced GatedAudio::splice(const QByteArray& recordingWav, qint64 prefixBytes, const QByteArray& gated,
                                       qint64 handed)
{
    const QByteArray pcm = recordingWav.mid(WavFile::kHeaderBytes);
    const qsizetype prefix = qsizetype(std::clamp<qint64>(prefixBytes, 0, pcm.size()));
    Spliced out;
    out.wav = WavFile::fromPcm(pcm.left(prefix) + gated);
    // With 1000 gated bytes and 600 handed, the tail is the last 400; a count above 1000 leaves it
    // empty.
    out.tail = gated.mid(qsizetype(std::clamp<qint64>(handed, 0, gated.size())));
    return out;
}

} // namespace vq
