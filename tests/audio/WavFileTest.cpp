/*
 * Checks the 44-byte header that WavFile::fromPcm puts before the samples, for no data and for one
 * second. headerOf reads the two size fields, while the format fields are read at their byte
 * offsets. The chunk size is 36 more than the data size because it leaves out the file's first 8
 * bytes.
 */
#include "audio/WavFile.h"
#include "audio/WavHeader.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

TEST(AudioWavTest, HeaderSizesForNothingAndForOneSecond)
{
    const QByteArray empty = WavFile::fromPcm({});
    ASSERT_EQ(empty.size(), 44);
    EXPECT_EQ(headerOf(empty).chunkSize, 36u);
    EXPECT_EQ(headerOf(empty).dataSize, 0u);
    EXPECT_EQ(empty.left(4), "RIFF");
    EXPECT_EQ(empty.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(empty.mid(36, 4), "data");
    EXPECT_EQ(qFromLittleEndian<quint16>(empty.constData() + 20), 1); // PCM
    EXPECT_EQ(qFromLittleEndian<quint16>(empty.constData() + 22), 1); // mono
    EXPECT_EQ(qFromLittleEndian<quint32>(empty.constData() + 24), 16000u);
    // Bytes per second: 16000 samples of 2 bytes.
    EXPECT_EQ(qFromLittleEndian<quint32>(empty.constData() + 28), 32000u);
    EXPECT_EQ(qFromLittleEndian<quint16>(empty.constData() + 32), 2);
    EXPECT_EQ(qFromLittleEndian<quint16>(empty.constData() + 34), 16);

    const QByteArray pcm(32000, '\x01');
    const QByteArray second = WavFile::fromPcm(pcm);
    EXPECT_EQ(second.size(), 32044);
    EXPECT_EQ(headerOf(second).chunkSize, 32036u);
    EXPECT_EQ(headerOf(second).dataSize, 32000u);
    EXPECT_EQ(second.mid(44), pcm);
}

} // namespace
