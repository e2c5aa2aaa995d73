#pragma once

#include <QByteArray>

namespace vq {

// The form a take is handed on in: 16 kHz mono 16-bit PCM behind a 44-byte RIFF header.
namespace WavFile {

inline constexpr qsizetype kHeaderBytes = 44;

// PCM bytes in (16 kHz mono 16-bit little-endian), the whole file out.
QByteArray fromPcm(const QByteArray& pcm);

} // namespace WavFile

} // namespace vq
