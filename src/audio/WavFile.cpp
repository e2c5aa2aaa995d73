#include "audio/WavFile.h"

#include <QtEndian>

#include <cstring>

namespace vq::WavFile {

QByteArray fromPcm(const QByteArray& pcm)
{
    constexpr quint32 kSampleRate = 16000;
    constexpr quint16 kBytesPerFrame = 2;
    Q_ASSERT(quint64(pcm.size()) + kHeaderBytes - 8 <= 0xFFFFFFFFull);
    const quint32 dataSize = quint32(pcm.size());
    QByteArray wav(kHeaderBytes, Qt::Uninitialized);
    char* h = wav.data();
    auto put32 = [h](int at, quint32 v) { qToLittleEndian<quint32>(v, h + at); };
    auto put16 = [h](int at, quint16 v) { qToLittleEndian<quint16>(v, h + at); };
    std::memcpy(h, "RIFF", 4);
    put32(4, dataSize + kHeaderBytes - 8); // everything after this field
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    put32(16, 16); // size of the format chunk
    put16(20, 1); // PCM
    put16(22, 1); // mono
    put32(24, kSampleRate); // frames per second
    put32(28, kSampleRate * kBytesPerFrame); // bytes per second
    put16(32, kBytesPerFrame);
    put16(34, 16); // bits per sample
    std::memcpy(h + 36, "data", 4);
    put32(40, dataSize);
    wav.append(pcm);
    return wav;
}

} // namespace vq::WavFile
