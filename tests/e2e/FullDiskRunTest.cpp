// The application's data folder on a small disk of its own, filled to its last byte: a take's
// words still land in mousepad, the pill tells the person the take was not saved, the history
// already on the disk stays whole, and once room is freed the next take files normally.
#include "EndToEndTest.h"

#include "support/SmallDisk.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <optional>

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

    std::optional<SmallDisk> disk;
};

TEST_F(FullDiskRunTest, TheWordsLandThePillSaysSoAndTheNextTakeFilesOnceThereIsRoom)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    take(2000);
    ASSERT_TRUE(waitUntil([&] { return landed() == 1; }, kDeliveryMs)) << appLog().toStdString();
    ASSERT_TRUE(waitUntil([] { return historyEntries().size() == 1; }, 5000)) << appLog().toStdString();
    const QByteArray before = historyBytes();
    ASSERT_EQ(disk->fill(), 0);

    take(2000);
    EXPECT_TRUE(waitUntil([&] { return landed() == 2; }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    EXPECT_TRUE(appLogHas("message pill.msg.diskFull raised")) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return readPill().contains(QStringLiteral("Your disk is full")); }, 5000))
        << readPill().toStdString();
    EXPECT_TRUE(appLogHas("Could not save history: no space is left on the disk")) << appLog().toStdString();
    // The history on the disk is the one written before, whole.
    EXPECT_EQ(historyBytes(), before);
    EXPECT_TRUE(QJsonDocument::fromJson(before).isArray());

    disk->release();
    take(2000);
    EXPECT_TRUE(waitUntil([&] { return landed() == 3; }, kDeliveryMs)) << appLog().toStdString();
    // The take filed while the disk was full reaches it with this one.
    EXPECT_TRUE(waitUntil([] { return historyEntries().size() == 3; }, 10000)) << historyBytes().toStdString() << "\n"
                                                                               << appLog().toStdString();
    for (const QJsonObject& entry : historyEntries())
        EXPECT_EQ(entry.value(QStringLiteral("text")).toString(), kTranscript);
    EXPECT_EQ(landed(), 3) << "a take was pasted twice: \"" << editor.text().toStdString() << "\"";
}

} // namespace
