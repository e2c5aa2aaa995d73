/*
 * Drives the log file through real files on disk: a test prepares the file, resets the log so that
 * it starts over on what is there, logs, flushes, and then reads the bytes back. Flushing comes
 * before each look at freshly logged lines, because logging alone does not promise that they are
 * on disk. The cases cover private modes, appending beside other writers, lines cut short,
 * rotation by size, reopening after a number of bytes, and reading back recent lines by their
 * stamps. Stamps come from the test clock, so expected texts and ages can be computed exactly.
 */
#include "core/LocalLog.h"
#include "core/Logger.h"
#include "core/Shared.h"
#include "support/FileMode.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"
#include "support/TestClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ctime>

using namespace vq;

namespace {

class LocalLogTest : public test::ClockTest {
protected:
    LocalLogTest()
    {
        LocalLog::reset();
        path = LocalLog::fileURL().toLocalFile();
    }

    // A file that cannot be opened reads as empty, the same as an empty file.
    static QByteArray read(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Creates the folder too, and replaces earlier content. A failed assertion here leaves this
    // helper but does not stop the calling test.
    void writeFile(const QString& p, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The local stamp of a moment `secondsAgo` before the clock's now.
    QString stampAgo(double secondsAgo)
    {
        // Local time with milliseconds, as in the log itself: with the clock at 12:30:00.000, an
        // age of 1800 seconds gives 12:00:00.000 of the same day.
        return clock->now().addMSecs(-qint64(secondsAgo * 1000)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    }

    // Takes the place of the system log, so these tests write nothing to the real one.
    ScopedShared<SystemLog> systemLog{std::make_shared<test::RecordingSystemLog>()};
    QString path;
    const Logger log{QStringLiteral("T")};
};

TEST_F(LocalLogTest, FileAndFolderArePrivateAndOpenedForAppending)
{
    writeFile(path, "earlier process line\n");
    // Makes the log open the file just written, which must be kept and continued, not truncated.
    LocalLog::reset();
    log.notice("hello");
    LocalLog::flushNow();
    // Another writer appending meanwhile is never overwritten.
    {
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::Append));
        other.write("other process line\n");
    }
    // The log still holds its handle from before the other writer's line, so this line lands
    // behind it only if writes go to the current end of the file.
    log.notice("again");
    LocalLog::flushNow();
    const QList<QByteArray> lines = read(path).split('\n');
    // Four lines and the empty piece behind the last line end.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "earlier process line");
    EXPECT_TRUE(lines[1].endsWith("[T] hello"));
    EXPECT_EQ(lines[2], "other process line");
    EXPECT_TRUE(lines[3].endsWith("[T] again"));
    // The file was created by writeFile, so the mode shows that an existing file is made private
    // as well.
    EXPECT_EQ(test::fileMode(path), 0600);
}

TEST_F(LocalLogTest, ALineCutShortByAFullDiskLeavesTheNextLineWhole)
{
    test::SmallDisk disk(QFileInfo(path).absolutePath(), 256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    // The folder now lies on the small disk; the reset makes the log open its file there.
    LocalLog::reset();
    log.notice("before");
    LocalLog::flushNow();
    ASSERT_EQ(disk.fill(), 0);
    // Only the rest of the file's last page takes bytes now: the line stops partway.
    const QString longLine(8192, QLatin1Char('c'));
    // 8192 characters are more than a 4096-byte page, so they cannot fit into what is left of the
    // last one.
    log.notice(longLine);
    LocalLog::flushNow();
    const QByteArray cut = read(path);
    ASSERT_GT(cut.size(), 0);
    // Makes sure the disk really cut the line; otherwise the rest of the test would prove nothing.
    ASSERT_FALSE(cut.endsWith('\n')) << "the line was not cut: " << cut.size() << " bytes";
    log.notice("refused too");
    LocalLog::flushNow();
    EXPECT_EQ(read(path), cut); // no room, nothing written

    disk.release();
    log.notice("after");
    LocalLog::flushNow();
    const QList<QByteArray> lines = read(path).split('\n');
    // "before", the cut line, "after" and the empty end. The cut line got its line end only once
    // there was room, and "refused too" was dropped, not kept for later.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith("[T] before"));
    EXPECT_TRUE(lines[1].contains("[T] ccc"));
    EXPECT_TRUE(lines[2].endsWith("[T] after")) << lines[2].toStdString();
    // The first ten characters are the date, so the new line begins with its own stamp and not
    // with leftovers of the cut one.
    EXPECT_TRUE(lines[2].startsWith(stampAgo(0).left(10).toLatin1())) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "");
}

TEST_F(LocalLogTest, ALineTornByAKilledProcessKeepsTheNextLineOnItsOwn)
{
    // The earlier process died half-way through its line: no end of line, a stamp of its own.
    const QString torn = stampAgo(5) + QStringLiteral(" [T] half of a li");
    writeFile(path, "whole line\n" + torn.toUtf8());
    LocalLog::reset();
    log.notice("after the launch");
    LocalLog::flushNow();
    const QList<QByteArray> lines = read(path).split('\n');
    // The whole line, the torn one, the new one and the empty end: a line end was put in before
    // the new line, while the torn text itself stays as it was.
    ASSERT_EQ(lines.size(), 4) << read(path).toStdString();
    EXPECT_EQ(lines[1], torn.toUtf8());
    EXPECT_TRUE(lines[2].endsWith("[T] after the launch")) << lines[2].toStdString();
    // The reader of recent lines sees the new line as it was written, not glued to the torn one.
    const QStringList recent = LocalLog::recentLines(60);
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_TRUE(recent.last().endsWith(QStringLiteral("[T] after the launch"))) << recent.last().toStdString();
}

TEST_F(LocalLogTest, NewFileIsCreatedWithMode0600)
{
    log.notice("first");
    LocalLog::flushNow();
    EXPECT_EQ(test::fileMode(path), 0600);
    EXPECT_EQ(test::fileMode(QFileInfo(path).absolutePath()), 0700);
}

TEST_F(LocalLogTest, RotationHappensOnlyAboveEightMebibytes)
{
    struct Case {
        qint64 size;
        bool rotated;
    };
    // 8 * 1024 * 1024 is 8,388,608: a file of exactly that size is still continued, and one byte
    // more moves it aside.
    for (const Case c : {Case{8'388'608, false}, Case{8'388'609, true}}) {
        SCOPED_TRACE(c.size);
        // Whole lines (a torn last line would get its end first).
        writeFile(path, QByteArray(c.size - 1, 'x') + '\n');
        // An older generation is already there, to show whether rotation replaces it.
        writeFile(path + QStringLiteral(".1"), "previous generation");
        LocalLog::reset();
        log.notice("after");
        LocalLog::flushNow();
        const QByteArray current = read(path);
        if (c.rotated) {
            // The full old file has taken the place of the short previous generation, and the new
            // file holds little more than the one new line.
            EXPECT_EQ(QFileInfo(path + QStringLiteral(".1")).size(), c.size);
            EXPECT_TRUE(current.endsWith("[T] after\n"));
            EXPECT_LT(current.size(), 100);
        } else {
            EXPECT_EQ(read(path + QStringLiteral(".1")), "previous generation");
            // 23 bytes of stamp, 5 of " [T] ", 5 of "after" and 1 line end make 34.
            EXPECT_EQ(current.size(), c.size + 34);
        }
    }
}

TEST_F(LocalLogTest, ReopensOnlyAfterMoreThan256KibThroughOneHandle)
{
    // Each line: 23-byte stamp, " [T] ", the message, "\n" = message + 29 bytes.
    const int lineBytes = 4096;
    // 4096 - 29 = 4067 characters, so each line fills exactly 4096 bytes and 64 of them make
    // 262,144.
    const QString message(lineBytes - 29, QLatin1Char('m'));
    for (int i = 0; i < 262'144 / lineBytes; ++i) // exactly 262,144 bytes through the handle
        log.notice(message);
    LocalLog::flushNow();
    ASSERT_EQ(QFileInfo(path).size(), 262'144);
    const QString moved = path + QStringLiteral(".moved");
    // A rename does not disturb an open handle: the log goes on writing to the moved file until it
    // opens the path again.
    ASSERT_TRUE(QFile::rename(path, moved));
    // The count is compared before a line is written. At 262,144 this line still goes through the
    // old handle and adds 12 + 29 = 41 bytes; the next one finds 262,185 and reopens.
    log.notice("at the limit"); // not above it: the open handle (now the moved file) takes it
    log.notice("above the limit"); // reopens at the path
    LocalLog::flushNow();
    EXPECT_TRUE(read(moved).endsWith("[T] at the limit\n"));
    EXPECT_TRUE(read(path).endsWith("[T] above the limit\n"));
    EXPECT_FALSE(read(path).contains("at the limit\n"));
}

TEST_F(LocalLogTest, RecentLinesKeepsStampedLinesWithinTheWindow)
{
    // The window is 1800 seconds: the second line is a millisecond too old, the third exactly old
    // enough. The first has no full date, and the continuation, "nospace" and the empty line have
    // no stamp, so four lines remain.
    const QString content = QStringLiteral("1:59:59.000 [Cut] the first piece of a tail, cut mid-line\n"
                                           "%1 [Old] before the window\n"
                                           "%2 [Edge] exactly at the cut-off\n"
                                           "%3 [LocalLog] ---- launch 0.1.0, pid 7\n"
                                           "%4 [Multi] info: first line\ncontinuation without a stamp\n"
                                           "nospace\n"
                                           "\n"
                                           "%5 [Now] warning: latest\n")
                                .arg(stampAgo(1800.001), stampAgo(1800), stampAgo(600), stampAgo(10), stampAgo(0));
    writeFile(path, content.toUtf8());
    LocalLog::reset();
    const QStringList lines = LocalLog::recentLines(1800);
    const QString t = QStringLiteral("T");
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('\n')).toStdString();
    // Everything behind the first "T" of the stamp is compared, because the returned lines carry
    // the time without the date: 2026-03-04T05:06:07.089 becomes 05:06:07.089.
    EXPECT_EQ(lines[0], stampAgo(1800).section(t, 1) + QStringLiteral(" [Edge] exactly at the cut-off"));
    EXPECT_EQ(lines[1], stampAgo(600).section(t, 1) + QStringLiteral(" [LocalLog] ---- launch 0.1.0, pid 7"));
    EXPECT_EQ(lines[2], stampAgo(10).section(t, 1) + QStringLiteral(" [Multi] info: first line"));
    EXPECT_EQ(lines[3], stampAgo(0).section(t, 1) + QStringLiteral(" [Now] warning: latest"));
}

TEST_F(LocalLogTest, RecentLinesReadsOnlyTheLastTwoMebibytesAndNothingOfAMissingFile)
{
    EXPECT_TRUE(LocalLog::recentLines(3600).isEmpty());

    QByteArray big;
    // 23 + 8 + 100 + 1 = 132 bytes a line, all stamped five seconds ago, so the time window drops
    // none and just the size of the tail limits the result.
    const QByteArray line =
        (stampAgo(5) + QStringLiteral(" [Fill] ") + QString(100, QLatin1Char('f')) + QLatin1Char('\n')).toUtf8();
    while (big.size() < 3 * 1024 * 1024)
        big += line;
    writeFile(path, big);
    LocalLog::reset();
    const QStringList lines = LocalLog::recentLines(3600);
    // For a tail of 2,097,152 bytes this is 15,887 lines, with 68 bytes over for the cut piece.
    const qint64 whole = LocalLog::kRecentTailBytes / line.size();
    // The tail holds `whole` complete lines; a cut first piece is dropped unless it happens to
    // start exactly at a line boundary.
    EXPECT_GE(lines.size(), whole - 1);
    EXPECT_LE(lines.size(), whole + 1);
    for (const QString& l : lines)
        ASSERT_TRUE(l.contains(QStringLiteral(" [Fill] "))) << l.toStdString();
}

TEST_F(LocalLogTest, StampsAreReadInTheCurrentTimeZone)
{
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/Etc/GMT-5")))
        GTEST_SKIP() << "no time-zone data";
    // Null when the variable was not set, which is kept apart from set but empty so that the end
    // of the test can restore either state.
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "UTC");
    // The C library takes up a changed TZ for certain only after this call, so it follows every
    // change below as well.
    tzset();
    writeFile(path, (stampAgo(60) + QStringLiteral(" [Zone] written in UTC\n")).toUtf8());
    LocalLog::reset();
    EXPECT_EQ(LocalLog::recentLines(3600).size(), 1);
    qputenv("TZ", "Etc/GMT-5"); // five hours east: the same text is now five hours earlier
    tzset();
    // The stamp was 60 seconds old in UTC and is now 18,060 seconds old, far outside the window of
    // 3600. No reset comes in between, so the zone is looked up at the time of reading.
    EXPECT_TRUE(LocalLog::recentLines(3600).isEmpty());
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}

} // namespace
