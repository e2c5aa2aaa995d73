#pragma once

#include <QByteArray>

#include <algorithm>

namespace vq {

// The form a take is handed on in: 16 kHz mono 16-bit PCM behind a 44-byte RIFF header.
namespace WavFile {

inline constexpr qsizetype kHeaderBytes = 44;
inline constexpr double kBytesPerSecond = 16000.0 * 2;

// The seconds of sound a whole file holds.
inline double seconds(const QByteArray& wav)
{
    return double(std::max<qsizetype>(0, wav.size() - kHeaderBytes)) / kBytesPerSecond;
}

// PCM bytes in (16 kHz mono 16-bit little-endian), the whole file out.
QByteArray fromPcm(const QByteArray& pcm);

} // namespace WavFile

} // namespace vq
