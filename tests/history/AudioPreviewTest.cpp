/*
 * Checks the play buttons' logic by toggling two recordings against a fake player. Each test
 * compares two views after a step: which id the preview reports as playing, and what the player
 * was told to play or stop.
 */
#include "history/AudioPreview.h"

#include "fakes/FakeAudioPlayer.h"
#include "support/TestClock.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

class AudioPreviewTest : public ClockTest {
protected:
    // Both files are created for each test, so a test that needs a missing one removes it itself.
    // Four bytes are enough, since nothing here decodes the audio.
    AudioPreviewTest()
    {
        const QString dir = QDir::homePath();
        for (const QString& name : {QStringLiteral("a.wav"), QStringLiteral("b.wav")}) {
            QFile f(dir + QLatin1Char('/') + name);
            f.open(QIODevice::WriteOnly);
            f.write("RIFF");
        }
        a = dir + QStringLiteral("/a.wav");
        b = dir + QStringLiteral("/b.wav");
    }
    FakeAudioPlayer player;
    // Holds on to the player declared above, which must therefore be constructed first and
    // destroyed last.
    AudioPreview preview{player};
    QString a, b;
    const QUuid idA = QUuid::createUuid();
    const QUuid idB = QUuid::createUuid();
};

TEST_F(AudioPreviewTest, OneRecordingPlaysAtATime)
{
    QSignalSpy changes(&preview, &AudioPreview::playingChanged);
    preview.toggle(idA, a);
    EXPECT_EQ(preview.playing(), idA);
    EXPECT_EQ(player.current, a);
    // B stops A and plays.
    preview.toggle(idB, b);
    EXPECT_EQ(preview.playing(), idB);
    EXPECT_EQ(player.current, b);
    EXPECT_EQ(player.stops, 1);
    // B's own button stops it; pressing play again starts from the beginning.
    preview.toggle(idB, b);
    EXPECT_EQ(preview.playing(), std::nullopt);
    EXPECT_TRUE(player.current.isEmpty());
    preview.toggle(idB, b);
    EXPECT_EQ(preview.playing(), idB);
    // The third entry shows that the second press on B began a new play and didn't resume the old
    // one.
    EXPECT_EQ(player.plays, (QStringList{a, b, b}));
    // A, idle, B (through idle), idle, B.
    EXPECT_EQ(changes.size(), 5);
}

TEST_F(AudioPreviewTest, TheEndOfARecordingGivesIdle)
{
    preview.toggle(idA, a);
    player.finish();
    EXPECT_EQ(preview.playing(), std::nullopt);
    // Stopping while idle is harmless.
    preview.stop();
    EXPECT_EQ(preview.playing(), std::nullopt);
}

TEST_F(AudioPreviewTest, AMissingFileLeavesTheOneBeforeStoppedAndNothingPlaying)
{
    preview.toggle(idA, a);
    // Removed only after A has started, so the failing toggle has something to stop.
    QFile::remove(b);
    preview.toggle(idB, b);
    EXPECT_EQ(preview.playing(), std::nullopt);
    EXPECT_TRUE(player.current.isEmpty());
    EXPECT_EQ(player.stops, 1);
}

} // namespace
