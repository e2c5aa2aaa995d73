/*
 * Checks what the atomic writers and the settings store do when the disk runs out of room. The
 * fixture sets up a small disk inside a temporary folder, and cases are skipped where it cannot be
 * mounted. Both cases follow one path: save something while there is room, fill the disk, see the
 * next save fail with the old content intact, then release the room and save again.
 */
#include "core/Defaults.h"
#include "core/Files.h"

#include "support/ErrorOf.h"
#include "support/SmallDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace vq;

namespace {

// The writers of files on a disk that has no room left: they say so, and the file already there
// stays whole.
class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the case's body from running at all.
        if (!disk.mounted())
            GTEST_SKIP() << disk.why().toStdString();
    }
    // Hidden entries are included because names starting with a dot, such as .filler, would not be
    // listed otherwise.
    QStringList leftovers() const { return QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden); }

    // Must stay above disk: the disk's folder is built from this path, and members are destroyed
    // in reverse order, so the disk goes before the folder that holds it.
    QTemporaryDir dir;
    test::SmallDisk disk{dir.path() + QStringLiteral("/data"), 256 * 1024};
};

TEST_F(FullDiskTest, AtomicWritesReportNoSpaceAndKeepTheOldFile)
{
    using Write = Result<void, Files::Error> (*)(const QString&, const QByteArray&);
    const struct {
        const char* name;
        Write write;
    } writers[] = {{"writeAtomically", &Files::writeAtomically},
                   {"writeAtomicallyUnflushed", &Files::writeAtomicallyUnflushed}};
    const QByteArray old("the old content\n");
    // 65536 bytes, a quarter of the disk: too much once it is filled, yet with room to spare for
    // the old and new files side by side after release.
    const QByteArray larger(64 * 1024, 'n');
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QString path = disk.folder() + QStringLiteral("/file.json");
        ASSERT_TRUE(writer.write(path, old).ok());
        // Stops the case on failure, since the checks below mean nothing unless the disk is really
        // full.
        ASSERT_EQ(disk.fill(), 0);

        EXPECT_EQ(test::errorOf(writer.write(path, larger)), Files::Error::noSpace);
        EXPECT_EQ(Files::readAll(path).valueOr("<unreadable>"), old);
        // No half-written temporary is left to take the room.
        EXPECT_EQ(leftovers(), (QStringList{QStringLiteral(".filler"), QStringLiteral("file.json")}));

        disk.release();
        EXPECT_TRUE(writer.write(path, larger).ok());
        EXPECT_EQ(Files::readAll(path).valueOr("<unreadable>"), larger);
        // Lets the second writer start without a file, as the first did.
        ASSERT_TRUE(QFile::remove(path));
    }
    EXPECT_EQ(Files::describe(Files::Error::noSpace), QStringLiteral("no space is left on the disk"));
}

TEST_F(FullDiskTest, SettingsThatCannotBeSavedSaySoAndTheFileKeepsItsValues)
{
    const QString path = disk.folder() + QStringLiteral("/Voxquill/defaults.json");
    {
        Defaults d(path);
        d.set(QStringLiteral("kept"), QStringLiteral("before"));
        // Puts the value before on the disk while there is room; it is what the reread must find.
        ASSERT_TRUE(d.flush());
        ASSERT_EQ(disk.fill(), 0);
        d.set(QStringLiteral("kept"), QStringLiteral("after"));
        // 65536 characters make the new file far larger than the old one, so it needs room the
        // full disk does not have.
        d.set(QStringLiteral("bulk"), QString(64 * 1024, u'b'));
        EXPECT_FALSE(d.flush());
        // The values stay in memory for this run.
        EXPECT_EQ(d.string(QStringLiteral("kept")), QStringLiteral("after"));
    }
    {
        // Opened while the disk is still full and after the first store is gone, so it sees just
        // what the failed save left behind.
        const Defaults reread(path);
        EXPECT_EQ(reread.string(QStringLiteral("kept")), QStringLiteral("before"));
        EXPECT_EQ(reread.typeOf(QStringLiteral("bulk")), std::nullopt);
    }
    disk.release();
    Defaults d(path);
    // Set again because this store was loaded from the file, which still holds the old value.
    d.set(QStringLiteral("kept"), QStringLiteral("after"));
    EXPECT_TRUE(d.flush());
    EXPECT_EQ(Defaults(path).string(QStringLiteral("kept")), QStringLiteral("after"));
}

} // namespace
