// Checking and unpacking a release archive, and the install root it goes into.
#include "update/ReleaseArchive.h"
#include "support/FileMode.h"
#include "update/InstallRoot.h"
#include "update/ReleaseBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Archives are built in memory, written below a temporary folder and then verified, unpacked or
// staged into an install root in that same folder. Keeping archive, root and possible escape
// targets together lets everything() reveal a stray file. Member order matters, since root is
// derived from temp, and each test has its own key pair.
class ReleaseArchiveTest : public ::testing::Test {
protected:
    TestFolder temp;
    QString root = temp.path() + "/app";
    KeyPair keys = KeyPair::make();

    // Replaces a file of the same name, which lets loops reuse one archive name. It does not
    // create folders, so the parent of a nested name must already exist.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = temp.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Every path below the temporary folder, links not followed.
    QStringList everything() const
    {
        QStringList all;
        // Hidden adds dot files, and System adds dangling links and special files, which would
        // otherwise go unnoticed. Without the FollowSymlinks flag, current is listed but not
        // entered.
        QDirIterator it(temp.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all.append(it.next().mid(temp.path().size()));
        // Directory order is not defined, so lists can be compared only once sorted.
        all.sort();
        return all;
    }
    // Makes a minimal version folder, with VERSION but no program, and points current at it.
    // Calling it again adds a version and moves current there. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void installRunning(const QString& version)
    {
        const QString dir = root + "/versions/" + version;
        ASSERT_TRUE(QDir().mkpath(dir + "/bin"));
        // write() starts from the temporary folder, so "app" here has to agree with root.
        write("app/versions/" + version + "/VERSION", version.toUtf8());
        ASSERT_TRUE(InstallRoot(root).switchTo(version).ok());
    }
};

TEST_F(ReleaseArchiveTest, TheSignatureCoversTheWholeFile)
{
    const QByteArray bytes = makeArchive(releaseEntries("2.0"));
    const QString path = write("a.tar.gz", bytes);
    EXPECT_TRUE(ReleaseArchive::verify(path, keys.sign(bytes), keys.publicKey).ok());

    struct Case {
        const char* name;
        QString signature;
        QByteArray key;
        QByteArray fileBytes;
    };
    QByteArray tampered = bytes;
    // Flipping the lowest bit of the middle byte keeps the length the same, so only the content
    // can give the change away.
    tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 1);
    // Each row departs from the accepted call above in one respect. The short signature is valid
    // base64 that decodes to 10 bytes, so it gets past decoding and has to fail later than "!!!"
    // does.
    const Case refused[] = {
        {"another key's signature", KeyPair::make().sign(bytes), keys.publicKey, bytes},
        {"a changed byte", keys.sign(bytes), keys.publicKey, tampered},
        {"a longer file", keys.sign(bytes), keys.publicKey, bytes + "x"},
        {"an empty file", keys.sign(bytes), keys.publicKey, QByteArray()},
        {"no signature", QString(), keys.publicKey, bytes},
        {"not base64", QStringLiteral("!!!"), keys.publicKey, bytes},
        {"a short signature", QString::fromLatin1(QByteArray(10, 'a').toBase64()), keys.publicKey, bytes},
        {"a short key", keys.sign(bytes), keys.publicKey.left(16), bytes},
    };
    for (const Case& c : refused) {
        const QString p = write("b.tar.gz", c.fileBytes);
        EXPECT_FALSE(ReleaseArchive::verify(p, c.signature, c.key).ok()) << c.name;
    }
}

TEST_F(ReleaseArchiveTest, UnpacksAReleaseInEitherCompression)
{
    for (const Compression compression : {Compression::gzip, Compression::zstd}) {
        QList<ArchiveEntry> entries = releaseEntries("2.0");
        entries.append(ArchiveEntry::link("bin/readme", "../share/readme.txt"));
        entries.append(ArchiveEntry::dir("./lib"));
        entries.append(ArchiveEntry::hardlink("share/again.txt", "share/readme.txt"));
        // Both rounds use the name r.tar, so the compression has to be recognised from the bytes
        // and not from the file name.
        const QString path = write("r.tar", makeArchive(entries, compression));
        const QString dest = temp.path() + (compression == Compression::gzip ? "/gz" : "/zst");
        const UpdateResult<void> r = ReleaseArchive::unpack(path, dest);
        ASSERT_TRUE(r.ok()) << r.error().why.toStdString();
        EXPECT_TRUE(QFileInfo(dest + "/bin/voxquill").isExecutable());
        // Qt returns the target as an absolute path. From bin, "../share/readme.txt" comes out as
        // share/readme.txt below dest.
        EXPECT_EQ(QFile::symLinkTarget(dest + "/bin/readme"),
                  QFileInfo(dest + "/share/readme.txt").canonicalFilePath());
        QFile again(dest + "/share/again.txt");
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), "hello");
        EXPECT_TRUE(QFileInfo(dest + "/lib").isDir());
    }
}

TEST_F(ReleaseArchiveTest, RefusesEntriesThatCouldWriteElsewhere)
{
    // Archives unpack into sibling folders dest0, dest1 and so on, so "../outside/file" would land
    // exactly here. The folder exists beforehand so that an escaping write would succeed and be
    // seen, rather than fail for want of a parent.
    ASSERT_TRUE(QDir().mkpath(temp.path() + "/outside"));
    struct Case {
        const char* name;
        QList<ArchiveEntry> hostile;
    };
    QList<ArchiveEntry> setgid{ArchiveEntry::file("bin/tool", "x", 02755)};
    // In the share2 case the link itself stays inside the tree; what must be refused is the file
    // written through it. In the modes, the leading 4 is setuid and the leading 2 is setgid.
    const Case cases[] = {
        {"an absolute path", {ArchiveEntry::file("/tmp/outside-file", "x")}},
        {"a parent step", {ArchiveEntry::file("../outside/file", "x")}},
        {"a parent step inside a path", {ArchiveEntry::file("bin/../../outside/file", "x")}},
        {"a link leaving the tree", {ArchiveEntry::link("bin/out", "../../outside")}},
        {"a link to an absolute path", {ArchiveEntry::link("etc", "/etc")}},
        {"a link leaving from the top", {ArchiveEntry::link("up", "..")}},
        {"a write through a link unpacked before",
         {ArchiveEntry::link("share2", "share"), ArchiveEntry::file("share2/x", "x")}},
        {"a hard link to a parent path", {ArchiveEntry::hardlink("bin/h", "../outside/file")}},
        {"a hard link to an absolute path", {ArchiveEntry::hardlink("bin/h", "/etc/passwd")}},
        {"a character device", {ArchiveEntry::special("dev/null", AE_IFCHR)}},
        {"a block device", {ArchiveEntry::special("dev/sda", AE_IFBLK)}},
        {"a FIFO", {ArchiveEntry::special("pipe", AE_IFIFO)}},
        {"a setuid file", {ArchiveEntry::file("bin/tool", "x", 04755)}},
        {"a setgid file", setgid},
    };
    int n = 0;
    for (const Case& c : cases) {
        QList<ArchiveEntry> entries = releaseEntries("2.0");
        // The hostile entries follow a complete release, so good entries before them must not win
        // acceptance for the archive.
        entries.append(c.hostile);
        const QString path = write("hostile.tar.gz", makeArchive(entries));
        // A new folder for every case, so nothing unpacked earlier can cause or hide a refusal.
        const QString dest = temp.path() + QStringLiteral("/dest%1").arg(n++);
        const UpdateResult<void> r = ReleaseArchive::unpack(path, dest);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(QDir(temp.path() + "/outside").isEmpty()) << c.name;
        EXPECT_FALSE(QFileInfo::exists("/tmp/outside-file")) << c.name;
    }
}

// The archive reader is a library loaded at the first unpacking: where it is missing, an update
// is refused saying so, and nothing is unpacked.
TEST_F(ReleaseArchiveTest, AMissingArchiveReaderIsTheRefusal)
{
    const QString path = write("r.tar.gz", makeArchive(releaseEntries("2.0")));
    ASSERT_TRUE(QDir().mkpath(temp.path() + "/no-modules"));
    // The only folder searched is the empty one just made, so loading has to fail even where the
    // real module is installed.
    LazyModule missing(QStringLiteral("voxquill-archive"), {temp.path() + "/no-modules"});
    const QString expected = QStringLiteral("the archive reader could not be loaded: voxquill-archive.so is not "
                                            "installed (looked for %1/no-modules/voxquill-archive.so)")
                                 .arg(temp.path());
    const UpdateResult<void> unpacked = ReleaseArchive::unpack(path, temp.path() + "/dest", missing);
    ASSERT_FALSE(unpacked.ok());
    EXPECT_EQ(unpacked.error().why, expected);
    // A folder that does not exist also counts as empty, so this holds whether or not dest was
    // created.
    EXPECT_TRUE(QDir(temp.path() + "/dest").isEmpty());
    const UpdateResult<QString> version = ReleaseArchive::statedVersion(path, missing);
    ASSERT_FALSE(version.ok());
    EXPECT_EQ(version.error().why, expected);
    // The program's own reader reads the same archive.
    EXPECT_EQ(ReleaseArchive::statedVersion(path).valueOr(QString()), QStringLiteral("2.0"));
}

TEST_F(ReleaseArchiveTest, EntryPathRules)
{
    EXPECT_TRUE(ReleaseArchive::pathStaysInside("bin/voxquill"));
    EXPECT_TRUE(ReleaseArchive::pathStaysInside("./bin//x"));
    // Two dots are a parent step only when they are the whole component.
    EXPECT_TRUE(ReleaseArchive::pathStaysInside("a..b"));
    EXPECT_FALSE(ReleaseArchive::pathStaysInside(""));
    EXPECT_FALSE(ReleaseArchive::pathStaysInside("/bin"));
    EXPECT_FALSE(ReleaseArchive::pathStaysInside("a/b/../c")) << "no parent step at all, even one that stays inside";

    // The target is counted from the folder holding the link. For a/b/link that is depth 2, so two
    // parent steps end at the top and a third, as in the case further down, leaves the tree.
    EXPECT_TRUE(ReleaseArchive::linkStaysInside("a/b/link", "../../c"));
    EXPECT_TRUE(ReleaseArchive::linkStaysInside("link", "./x/./y"));
    EXPECT_FALSE(ReleaseArchive::linkStaysInside("a/b/link", "../../../c"));
    // The depth goes 1, 0, -1 before y brings it back to 0. Dipping below the top at any point is
    // enough to refuse, whatever the final depth.
    EXPECT_FALSE(ReleaseArchive::linkStaysInside("link", "x/../../y"));
    // The leading "./" adds no depth, so the link sits at the top and one parent step leaves.
    EXPECT_FALSE(ReleaseArchive::linkStaysInside("./link", ".."));
    EXPECT_FALSE(ReleaseArchive::linkStaysInside("link", ""));
    EXPECT_FALSE(ReleaseArchive::linkStaysInside("link", "/usr"));
}

TEST_F(ReleaseArchiveTest, StagesANewerVersionBesideTheRunningOne)
{
    installRunning("1.0");
    const QString archive = write("r.tar.gz", makeArchive(releaseEntries("2.0")));
    const InstallRoot install(root);
    // Staging and switching are separate steps: stage() fills versions/2.0 while current stays on
    // 1.0, and only switchTo() moves the link.
    const UpdateResult<void> r = install.stage(archive, "2.0", {"1.0"});
    ASSERT_TRUE(r.ok()) << r.error().why.toStdString();
    EXPECT_TRUE(QFileInfo(root + "/versions/2.0/bin/voxquill").isExecutable());
    EXPECT_FALSE(QFileInfo::exists(root + "/versions/2.0.staging"));
    EXPECT_EQ(install.currentVersion(), QStringLiteral("1.0")) << "staging does not switch";

    ASSERT_TRUE(install.switchTo("2.0").ok());
    EXPECT_EQ(install.currentVersion(), QStringLiteral("2.0"));
    EXPECT_EQ(QFile::symLinkTarget(root + "/current"), QFileInfo(root + "/versions/2.0").canonicalFilePath());
    EXPECT_TRUE(QFileInfo(root + "/versions/1.0/VERSION").isFile()) << "the previous version stays";
    // System makes dangling links show up too, so a temporary link left by the switch could not
    // hide.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{"current", "versions"}))
        << "no link left from the switch";
    EXPECT_FALSE(install.switchTo("3.0").ok()) << "not installed";
    // Seen from versions, this path leads to the temporary folder, which does exist. Being present
    // on disk is therefore not enough; the name itself has to be a version.
    EXPECT_FALSE(install.switchTo("../..").ok());
}

TEST_F(ReleaseArchiveTest, RefusedStagingLeavesTheRootAsItWas)
{
    installRunning("1.5");
    struct Case {
        const char* name;
        QList<ArchiveEntry> entries;
        QString version;
    };
    QList<ArchiveEntry> noVersion = releaseEntries("2.0");
    noVersion.removeLast();
    QList<ArchiveEntry> linkedVersion = noVersion;
    linkedVersion.append(ArchiveEntry::link("VERSION", "share/readme.txt"));
    QList<ArchiveEntry> hostile = releaseEntries("2.0");
    hostile.append(ArchiveEntry::file("../../escape", "x"));
    // Where the version itself is at fault, VERSION agrees with the one asked for, so the mismatch
    // check cannot be what refuses it. The replayed 1.6 is newer than the running 1.5 and fails
    // only because 2.0 was requested.
    const Case cases[] = {
        {"a replayed archive: its VERSION is another", releaseEntries("1.6"), "2.0"},
        {"a lower version", releaseEntries("1.2"), "1.2"},
        {"the running version", releaseEntries("1.5"), "1.5"},
        {"no VERSION file", noVersion, "2.0"},
        {"VERSION as a link", linkedVersion, "2.0"},
        {"a version that is not a folder name", releaseEntries("2.0/../../x"), "2.0/../../x"},
        {"an entry outside the tree", hostile, "2.0"},
    };
    // Taken once, before any attempt, so leftovers from one case would also show up in the later
    // ones.
    const QStringList before = everything();
    for (const Case& c : cases) {
        const QString archive = write("r.tar.gz", makeArchive(c.entries));
        EXPECT_FALSE(InstallRoot(root).stage(archive, c.version, {"1.5"}).ok()) << c.name;
        QStringList after = everything();
        // The archive is the test's own file, not something staging left behind.
        after.removeAll("/r.tar.gz");
        QStringList expected = before;
        expected.removeAll("/r.tar.gz");
        EXPECT_EQ(after, expected) << c.name;
    }
    // everything() compares names, not link targets, so a moved current needs its own check.
    EXPECT_EQ(InstallRoot(root).currentVersion(), QStringLiteral("1.5"));
}

TEST_F(ReleaseArchiveTest, WhereAnInstallRuns)
{
    EXPECT_EQ(InstallRoot::rootOf("/h/.local/share/Voxquill/app/versions/2.1.0/bin/voxquill"),
              QStringLiteral("/h/.local/share/Voxquill/app"));
    EXPECT_FALSE(InstallRoot::rootOf("/work/build/bin/voxquill").has_value());
    EXPECT_FALSE(InstallRoot::rootOf("/usr/local/bin/voxquill").has_value());
    // The layout is right, but x is not a version, so the folder shape alone does not make an
    // install.
    EXPECT_FALSE(InstallRoot::rootOf("/h/app/versions/x/bin/voxquill").has_value());

    installRunning("1.0");
    installRunning("1.1");
    installRunning("1.2");
    // current points at 1.2, the last one installed, so both it and the version named here survive
    // and only 1.0 goes.
    InstallRoot(root).removeOthers("1.1");
    EXPECT_EQ(QDir(root + "/versions").entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"1.1", "1.2"}));
}

} // namespace
