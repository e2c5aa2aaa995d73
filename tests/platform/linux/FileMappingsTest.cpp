// The mappings whose resident pages can be dropped without losing anything: a file's own pages,
// never a private copy, and dropping them leaves the contents readable.
#include "platform/linux/FileMappings.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mman.h>

using namespace vq;
using FileMappings::Range;

namespace {

// One mapping of an smaps text: its line and the two fields the choice reads.
QByteArray mapping(const char* line, int rssKb, int anonymousKb)
{
    // Follows the layout of smaps: the mapping's line, then padded fields. Only Rss and Anonymous
    // vary; Anonymous counts pages that are private copies and no longer the file's.
    return QByteArray(line) + "\nSize:                128 kB\nRss:" + QByteArray::number(rssKb).rightJustified(18) +
        " kB\nPss:                 12 kB\nAnonymous:" + QByteArray::number(anonymousKb).rightJustified(12) +
        " kB\nVmFlags: rd mr mw me sd\n";
}

// The second suffix spans a space, so a path cut short at a blank would not match.
bool font(QByteArrayView path) { return path.endsWith(".ttc") || path.endsWith("Sans Mono.ttf"); }

QList<Range> chosenIn(QByteArray smaps)
{
    QBuffer text(&smaps);
    text.open(QIODevice::ReadOnly);
    return FileMappings::fileOwnPages(text, font);
}

// A mapping qualifies when its path is wanted, it is not writable, Rss is above 0 and Anonymous is
// 0. The third row has 8 kB resident with 4 kB anonymous and is refused whole, since dropping the
// range would lose those 4 kB.
TEST(FileMappingsTest, OnlyAWantedFilesOwnResidentPagesAreChosen)
{
    struct Row {
        const char* line;
        int rssKb;
        int anonymousKb;
        bool chosen;
        const char* why;
    };
    const Row rows[] = {
        {"7f0000000000-7f0000020000 r--p 00000000 fd:01 4242 /usr/share/fonts/NotoSansCJK-Regular.ttc", 64, 0, true,
         "a font read through a read-only mapping"},
        {"7f0000020000-7f0000040000 r--p 00000000 fd:01 4243 /usr/share/fonts/Deja Vu Sans Mono.ttf", 8, 0, true,
         "a path with spaces"},
        {"7f0000040000-7f0000060000 r--p 00010000 fd:01 4242 /usr/share/fonts/NotoSansCJK-Regular.ttc", 8, 4, false,
         "a read-only range holding a page written before it was made read-only"},
        {"7f0000060000-7f0000080000 rw-p 00020000 fd:01 4242 /usr/share/fonts/NotoSansCJK-Regular.ttc", 8, 0, false,
         "a writable range"},
        {"7f0000080000-7f00000a0000 r--p 00000000 fd:01 4244 /usr/share/fonts/NotoSansCJK-Bold.ttc", 0, 0, false,
         "nothing resident"},
        {"7f00000a0000-7f00000c0000 r-xp 00000000 fd:01 77 /usr/lib/libQt6Gui.so.6", 64, 0, false, "a file not wanted"},
        {"5556b8b6a000-5556b9411000 rw-p 00000000 00:00 0                          [heap]", 64, 64, false, "the heap"},
    };
    for (const Row& row : rows) {
        const QList<Range> chosen = chosenIn(mapping(row.line, row.rssKb, row.anonymousKb));
        EXPECT_EQ(chosen.size(), row.chosen ? 1 : 0) << row.why;
    }
    // A whole text: the ranges chosen are the ones of the rows above that qualify, in order.
    QByteArray all;
    // Joining the rows shows that one mapping's fields do not carry over to the next, and that two
    // chosen ranges meeting at 0x7f0000020000 stay separate.
    for (const Row& row : rows)
        all += mapping(row.line, row.rssKb, row.anonymousKb);
    EXPECT_EQ(chosenIn(all), (QList<Range>{{0x7f0000000000, 0x7f0000020000}, {0x7f0000020000, 0x7f0000040000}}));
}

TEST(FileMappingsTest, ADroppedFileMappingLeavesNothingResidentAndReadsTheSameAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face.ttc"));
    QByteArray contents(256 * 1024, '\0');
    // The pattern repeats every 251 bytes, which does not divide a page, so neighbouring pages
    // differ: byte 0 is 0 and byte 4096 is 4096 * 7 % 251 = 58.
    for (qsizetype i = 0; i < contents.size(); ++i)
        contents[i] = char(i * 7 % 251);
    {
        // The inner scope closes the file, so its bytes are written out before it is mapped.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    void* at = mmap(nullptr, size_t(contents.size()), PROT_READ, MAP_PRIVATE, file.handle(), 0);
    ASSERT_NE(at, MAP_FAILED);
    const auto* bytes = static_cast<const char*>(at);
    const auto read = [&] { return QByteArray(bytes, contents.size()); };
    const QByteArray encoded = QFile::encodeName(path);
    const auto thisFile = [&](QByteArrayView mapped) { return mapped == encoded; };

    // Copying the bytes touches the pages; before that, the mapping could have nothing resident
    // and would not be chosen.
    ASSERT_EQ(read(), contents);
    const QList<Range> resident = FileMappings::ownFileOwnPages(thisFile);
    ASSERT_EQ(resident.size(), 1) << "the file's pages are resident once read";
    EXPECT_EQ(resident.front().start, reinterpret_cast<quintptr>(at));

    EXPECT_EQ(FileMappings::drop(resident), 1);
    // This has to come before the next read, which brings the pages back in.
    EXPECT_TRUE(FileMappings::ownFileOwnPages(thisFile).isEmpty()) << "nothing resident";
    EXPECT_EQ(read(), contents) << "the pages read back from the file";
    // read must not be called after this, as bytes points into the mapping.
    munmap(at, size_t(contents.size()));
}

} // namespace
