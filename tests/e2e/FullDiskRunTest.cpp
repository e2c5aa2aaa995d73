// The application's data folder on a small disk of its own, filled to its last byte: a take's
// words still land in mousepad, the pill tells the person the take was not saved, the history
// already on the disk stays whole, and once room is freed the next take files normally.
#include "EndToEndTest.h"

#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "history/HistoryStore.h"
#include "support/SmallDisk.h"
#include "support/TestSettings.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <optional>

using namespace vq;
using namespace vq::test;

namespace {

class FullDiskRunTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        disk.emplace(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Voxquill"), 4 << 20);
        if (!disk->mounted())
            GTEST_SKIP() << disk->why().toStdString();
    }
    void TearDown() override
    {
        EndToEndTest::TearDown(); // the application is gone before its disk
        disk.reset();
    }
    static QByteArray historyBytes()
    {
        QFile f(historyFolder() + QStringLiteral("/history.json"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    qsizetype landed() { return editor.text().count(kTranscript); }
    // A paste is over once the clipboard holds what the person had copied again.
    bool clipboardBack() { return clipboard(QStringLiteral("UTF8_STRING")) == clipText; }

    std::optional<SmallDisk> disk;
};

TEST_F(FullDiskRunTest, TheWordsLandThePillSaysSoAndTheNextTakeFilesOnceThereIsRoom)
{
    {
        // No coach's findings come after a take: each take's files are written while it is filed.
        Defaults defaults(Defaults::defaultFilePath());
        test::TestSettings(defaults, test::TestSettings::Scope::own).coach().setCoaching(false);
    }
    // A history already on the disk, as an earlier day left it.
    const QString root = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Voxquill");
    {
        ManualClock yesterday(QDateTime::currentDateTimeUtc().addDays(-1));
        HistoryStore earlier(root, {}, yesterday);
        earlier.activate(QStringLiteral("fake-user-1"));
        earlier.record({QStringLiteral("Said yesterday.")}, QByteArray("RIFF") + QByteArray(64 * 1024, '\x01'), 2.0,
                       std::nullopt, true);
    }
    const QByteArray before = historyBytes();
    ASSERT_TRUE(QJsonDocument::fromJson(before).isArray()) << before.toStdString();
    ASSERT_NO_FATAL_FAILURE(seedClipboard());
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_EQ(disk->fill(), 0);

    take(2000);
    EXPECT_TRUE(waitUntil([&] { return landed() == 1; }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    EXPECT_TRUE(appLogHas("message pill.msg.diskFull raised")) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return readPill().contains(QStringLiteral("Your disk is full")); }, 5000))
        << readPill().toStdString();
    EXPECT_TRUE(appLogHas("Could not save history: no space is left on the disk")) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return clipboardBack(); }, 15000)) << "the clipboard was not put back";
    // The history on the disk is the one written before, whole.
    EXPECT_EQ(historyBytes(), before);

    // With room again, and the paste's follow-up over, the next take files normally.
    disk->release();
    EXPECT_TRUE(appLogHas("Edit session closed", 20000)) << appLog().toStdString();
    take(2000);
    EXPECT_TRUE(waitUntil([&] { return landed() == 2; }, kDeliveryMs)) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return clipboardBack(); }, 15000)) << "the clipboard was not put back";
    // The take filed while the disk was full reaches it with this one, and so does its
    // recording, held in memory meanwhile: every entry has a whole one.
    EXPECT_TRUE(waitUntil([] { return historyEntries().size() == 3; }, 10000)) << historyBytes().toStdString() << "\n"
                                                                               << appLog().toStdString();
    // Whole is what the entry's duration says, of takes held two seconds: how much of the hold a
    // loaded machine's capture start misses does not count.
    for (const QJsonObject& entry : historyEntries()) {
        QFile wav(recordingOf(entry));
        const double seconds = entry.value(QStringLiteral("duration")).toDouble();
        const qint64 whole = 44 + qint64(seconds * 32000.0);
        EXPECT_TRUE(wav.open(QIODevice::ReadOnly) && wav.read(4) == "RIFF" && seconds > 1.0 &&
                    wav.size() >= whole * 99 / 100)
            << wav.fileName().toStdString() << " (" << wav.size() << " bytes, " << seconds << " s)";
    }
    EXPECT_EQ(historyEntries().last().value(QStringLiteral("text")).toString(), QStringLiteral("Said yesterday."));
    EXPECT_EQ(landed(), 2) << "a take was pasted twice: \"" << editor.text().toStdString() << "\"";
}

} // namespace
