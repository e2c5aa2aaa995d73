#pragma once

#include <QByteArray>
#include <QtEndian>

namespace vq::test {

// The two size fields of a WAV header.
struct WavHeader {
    quint32 chunkSize;
    quint32 dataSize;
};

inline WavHeader headerOf(const QByteArray& wav)
{
    return {qFromLittleEndian<quint32>(wav.constData() + 4), qFromLittleEndian<quint32>(wav.constData() + 40)};
}

} // namespace vq::test
