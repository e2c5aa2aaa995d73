// The recording player on a real sound server: the private PulseAudio each case starts (a
// null sink as the default output). While a recording plays, pactl lists one stream on the
// server; after a stop or the end, none.
#include "platform/AudioPlayer.h"
#include "support/ErrorOf.h"
#include "support/PipeMicrophone.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace vq {
namespace {

using test::pactl;

// A mono 16-bit WAV of `ms` of a quiet tone at 16 kHz.
QByteArray toneWav(int ms)
{
    // At 16 kHz a millisecond is 16 samples, so 300 ms makes 4800 samples and 9600 bytes of PCM.
    const int samples = 16 * ms;
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(2000 * std::sin(i * 0.1)), pcm.data() + 2 * i);
    QByteArray wav("RIFF");
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    // The RIFF size leaves out its own first 8 bytes: 36 is the rest of the 44-byte header, and
    // the samples follow.
    u32(36 + pcm.size());
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(16000);
    // Bytes per second: 16000 samples of 2 bytes each. It has to agree with the rate above and the
    // block size below.
    u32(32000);
    u16(2);
    u16(16);
    wav.append("data");
    u32(pcm.size());
    return wav + pcm;
}

// Counts the lines pactl prints, one per open stream. Splitting an empty string still yields one
// element, so no output is answered as 0 before the split.
int sinkInputs()
{
    const QString list = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    return list.isEmpty() ? 0 : int(list.split(QLatin1Char('\n')).size());
}

// Runs the event loop while it polls, so queued signals can arrive during the wait. The condition
// is evaluated once more at the end, so it must be free to call repeatedly and must still hold
// then.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class AudioPlayerPulseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "the case's sound server did not start";
        ASSERT_TRUE(waitFor([] { return sinkInputs() == 0; })) << "a stream of another test is still open";
    }
    // The file is closed, and so flushed, when `file` goes out of scope, before the caller hands
    // the path to the player.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir::homePath() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    std::shared_ptr<AudioPlayer> player = makeAudioPlayer();
};

TEST_F(AudioPlayerPulseTest, OneStreamWhilePlayingAndNoneAfterAStop)
{
    // Five seconds of sound, so that the stream does not end by itself while pactl is being
    // polled.
    const QString path = write(QStringLiteral("long.wav"), toneWav(5000));
    ASSERT_TRUE(player->play(path).ok());
    EXPECT_TRUE(waitFor([] { return sinkInputs() == 1; })) << sinkInputs();
    // Playing another starts over on one stream.
    ASSERT_TRUE(player->play(path).ok());
    EXPECT_TRUE(waitFor([] { return sinkInputs() == 1; })) << sinkInputs();
    player->stop();
    EXPECT_TRUE(waitFor([] { return sinkInputs() == 0; })) << sinkInputs();
}

TEST_F(AudioPlayerPulseTest, TheEndIsReportedAndClosesTheStream)
{
    const QString path = write(QStringLiteral("short.wav"), toneWav(300));
    // The spy is connected before play, so even an early end is counted.
    QSignalSpy finished(player.get(), &AudioPlayer::finished);
    ASSERT_TRUE(player->play(path).ok());
    EXPECT_TRUE(waitFor([&] { return finished.size() == 1; }));
    EXPECT_TRUE(waitFor([] { return sinkInputs() == 0; })) << sinkInputs();
}

TEST_F(AudioPlayerPulseTest, AFileThatIsNotAWavFailsAtOnceWithoutAStream)
{
    EXPECT_EQ(test::errorOf(player->play(QDir::homePath() + QStringLiteral("/missing.wav"))),
              AudioPlayer::Error::unreadable);
    EXPECT_EQ(test::errorOf(player->play(write(QStringLiteral("text.wav"), "RIFF....WAVEjunk"))),
              AudioPlayer::Error::notWav);
    // Thirty bytes cut the file inside its format chunk: the chunk's 16-byte body starts at byte
    // 20, so only 10 bytes of it remain.
    QByteArray truncated = toneWav(100).left(30);
    EXPECT_EQ(test::errorOf(player->play(write(QStringLiteral("cut.wav"), truncated))), AudioPlayer::Error::notWav);
    EXPECT_EQ(sinkInputs(), 0);
}

} // namespace
} // namespace vq
