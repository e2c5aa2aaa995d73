/*
 * Checks the samples of a take from the capture buffers to the finished WAV: their measured level,
 * the bytes kept, the parts drained while recording and the conversion to 16 kHz mono 16-bit PCM.
 * Queue buffers arrive as finished PCM and are stored as they are, while engine buffers arrive as
 * floats and are converted. Sizes are counted as a 44-byte header plus two bytes a sample.
 */
#include "audio/AudioLevel.h"
#include "audio/RecorderFixture.h"
#include "audio/WavFile.h"
#include "audio/WavHeader.h"

#include <limits>
#include <numbers>

using namespace vq;
using namespace vq::test;

namespace {

// Interleaved frames with a sine of `amplitude` on channel 0 and silence on the others.
std::vector<float> sine(AudioFormat format, qsizetype frames, float amplitude, qsizetype offset = 0)
{
    // The buffer starts out silent and only the first sample of each frame is written below, so
    // the other channels stay at zero. The offset lets successive buffers continue one wave
    // without a jump in phase.
    std::vector<float> samples(size_t(frames * format.channels), 0.0f);
    for (qsizetype i = 0; i < frames; ++i)
        samples[size_t(i * format.channels)] = amplitude *
            float(std::sin(2 * std::numbers::pi * 440.0 * double(offset + i) / format.sampleRate));
    return samples;
}

TEST(AudioLevelTest, LevelsFollowTheLogarithmicScale)
{
    struct Case {
        float rms;
        float level;
    };
    // The rows fit (log10(rms) + 4) / 3.3 held between 0 and 1. For 0.01 that is (-2 + 4) / 3.3,
    // and 0.2 comes out just above 1 and is cut. NaN has to give 0 and not spread to the meter.
    const Case cases[] = {
        {0.0f, 0.0f},        {0.0001f, 0.0f}, {0.00005f, 0.0f}, {0.01f, 2.0f / 3.3f},
        {0.1f, 3.0f / 3.3f}, {0.2f, 1.0f},    {1.0f, 1.0f},     {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rms);
        EXPECT_NEAR(AudioLevel::forRMS(c.rms), c.level, 1e-5);
    }
}

TEST_F(RecorderTest, QueueBuffersReportTheirLevelAndRaiseThePeak)
{
    std::vector<std::pair<float, float>> levels;
    std::mutex mutex;
    recorder->setOnLevel([&](float level, float rms) {
        std::lock_guard lock(mutex);
        levels.emplace_back(level, rms);
    });
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    auto queue = capture.lastQueue();
    queue->deliver(constantPCM(16384, 1024)); // rms 0.5
    queue->deliver(constantPCM(328, 1024)); // rms ~0.01: the peak stays
    // The sample is negative to show that the level does not depend on the sign.
    QByteArray odd = constantPCM(-16384, 1);
    odd.append('\x7f'); // an odd trailing byte is kept but not measured
    queue->deliver(odd);
    queue->deliver(QByteArray(1, '\x10')); // one byte measures 0
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_FLOAT_EQ(levels[0].second, 0.5f);
    EXPECT_FLOAT_EQ(levels[0].first, 1.0f);
    EXPECT_NEAR(levels[1].second, 0.01f, 1e-4);
    EXPECT_NEAR(levels[1].first, 2.0f / 3.3f, 0.01);
    EXPECT_FLOAT_EQ(levels[2].second, 0.5f);
    EXPECT_FLOAT_EQ(levels[3].second, 0.0f);
    EXPECT_FLOAT_EQ(levels[3].first, 0.0f);
    const auto take = stop();
    EXPECT_FLOAT_EQ(take.peak, 0.5f);
    // Odd bytes count as well: 2048 + 2048 + 3 + 1 are the 4100 bytes named in the stop line.
    EXPECT_EQ(take.wav.size(), 44 + 2048 + 2048 + 3 + 1);
    EXPECT_TRUE(
        lines().contains(QStringLiteral("Recording stopped, 4100 PCM bytes from Built-in Microphone, peak RMS 0.5")));
}

TEST_F(RecorderTest, DrainsHandOutOnlyNewBytesAndTheWavStillHoldsThem)
{
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    auto queue = capture.lastQueue();
    queue->deliver(constantPCM(100, 1000));
    // Draining moves a mark and removes nothing, which is why the finished WAV below still starts
    // with these samples.
    EXPECT_EQ(recorder->drainNewSamples(), constantPCM(100, 1000));
    EXPECT_TRUE(recorder->drainNewSamples().isEmpty());
    queue->deliver(constantPCM(200, 8000));
    EXPECT_EQ(recorder->drainNewSamples(), constantPCM(200, 8000));
    queue->deliver(constantPCM(300, 7000));
    const auto take = stop();
    // 1000 + 8000 + 7000 samples are 16000, or 32000 bytes after the header.
    EXPECT_EQ(take.wav.size(), 32044); // one second, drained parts included
    EXPECT_EQ(take.wav.mid(44, 2000), constantPCM(100, 1000));
    EXPECT_EQ(headerOf(take.wav).dataSize, 32000u);
    EXPECT_TRUE(recorder->drainNewSamples().isEmpty()); // the mark went back to 0 with the buffer
}

TEST_F(RecorderTest, StoppingAnEmptyTakeGivesAHeaderAlone)
{
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    const auto take = stop();
    EXPECT_EQ(take.wav, WavFile::fromPcm({}));
    EXPECT_EQ(take.peak, 0.0f);
    EXPECT_FALSE(capture.lastQueue()->isRunning());
}

TEST_F(RecorderTest, CancelDropsTheTakeWithoutAStopLine)
{
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    capture.lastQueue()->deliver(constantPCM(16384, 500));
    recorder->cancel();
    recorder->waitForQueue();
    EXPECT_TRUE(capture.lastQueue()->stopped);
    EXPECT_TRUE(linesContaining(QStringLiteral("Recording stopped")).isEmpty());
    EXPECT_TRUE(recorder->drainNewSamples().isEmpty());
    EXPECT_FLOAT_EQ(recorder->peakRMS(), 0.5f); // the last take's peak stays until the next start

    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    EXPECT_FLOAT_EQ(recorder->peakRMS(), 0.0f);
    capture.lastQueue()->deliver(constantPCM(7, 10));
    // Only the ten new samples are there, so the cancelled take's 500 are gone.
    EXPECT_EQ(stop().wav.mid(44), constantPCM(7, 10));
}

TEST_F(RecorderTest, AStartOverARunningCaptureClosesItFirst)
{
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    capture.lastQueue()->deliver(constantPCM(5, 100));
    auto first = capture.lastQueue();
    ASSERT_EQ(start({kUsb}), std::nullopt);
    EXPECT_TRUE(first->stopped);
    EXPECT_TRUE(lines().contains(QStringLiteral("start over a capture still running — closing it first")));
    // The first take's 100 samples are dropped with its capture and do not run into the second.
    EXPECT_EQ(stop().wav.size(), 44);
}

TEST_F(RecorderTest, EngineBuffersAreConvertedToSixteenKilohertzMono)
{
    setEnv("VOXQUILL_FORCE_ENGINE", "1");
    std::vector<float> rmsSeen;
    std::mutex mutex;
    recorder->setOnLevel([&](float, float rms) {
        std::lock_guard lock(mutex);
        rmsSeen.push_back(rms);
    });
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    auto engine = capture.lastEngine();
    // Half a second at 48 kHz stereo, then the device changes to 44.1 kHz stereo for another half.
    const AudioFormat first{48000, 2}, second{44100, 2};
    // 24000 frames go out as five buffers of 4096 and a last one of 3520. The position is passed
    // as the offset, so the sine runs on across buffers.
    for (qsizetype at = 0; at < 24000; at += 4096)
        engine->deliver(sine(first, std::min<qsizetype>(4096, 24000 - at), 0.5f, at), first);
    for (qsizetype at = 0; at < 22050; at += 4096)
        engine->deliver(sine(second, std::min<qsizetype>(4096, 22050 - at), 0.5f, at), second);
    const auto take = stop();
    const qsizetype pcmBytes = take.wav.size() - 44;
    // One second of 16 kHz PCM, less what each resampler still held when its format ended (its
    // delay, well under 30 ms).
    EXPECT_GT(pcmBytes, 32000 - 2 * 960);
    EXPECT_LE(pcmBytes, 32000);
    EXPECT_EQ(pcmBytes % 2, 0);
    ASSERT_FALSE(rmsSeen.empty());
    // A sine's RMS is its amplitude divided by the square root of 2, here about 0.354. Averaging
    // in the silent channel would give less.
    EXPECT_NEAR(rmsSeen.front(), 0.5f / std::sqrt(2.0f), 0.01); // channel 0 alone is measured
    EXPECT_NEAR(take.peak, 0.5f / std::sqrt(2.0f), 0.01);
    // The middle of the converted sine keeps its amplitude.
    qint16 loudest = 0;
    // Skips 4000 bytes, or 125 ms, at each end, where the resampler's edges could distort the
    // peak. The start is even, so each step lands on a whole sample.
    for (qsizetype i = 44 + 4000; i < take.wav.size() - 4000; i += 2)
        loudest = std::max<qint16>(loudest, qFromLittleEndian<qint16>(take.wav.constData() + i));
    EXPECT_NEAR(loudest, 16384, 400);
}

TEST_F(RecorderTest, EngineBuffersAlreadyAtTheTargetRateKeepEverySample)
{
    setEnv("VOXQUILL_FORCE_ENGINE", "1");
    capture.setEngineFormat(AudioFormat{16000, 1});
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    const AudioFormat format{16000, 1};
    // Samples are scaled by 32768 and then clamped: 1.0 would be 32768, which does not fit and
    // becomes 32767, and -1.5 stops at -32768.
    capture.lastEngine()->deliver({0.5f, -0.5f, 1.0f, -1.5f, 0.0f}, format);
    const auto take = stop();
    ASSERT_EQ(take.wav.size(), 44 + 10);
    const qint16 expected[] = {16384, -16384, 32767, -32768, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(qFromLittleEndian<qint16>(take.wav.constData() + 44 + 2 * i), expected[i]);
}

} // namespace
