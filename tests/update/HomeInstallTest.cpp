// Installing a release archive the person chose in their home folder.
#include "update/HomeInstall.h"
#include "update/InstallRoot.h"
#include "update/ReleaseArchive.h"
#include "update/ReleaseBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Two Exec lines, one in the main group and one in an action, both need rewriting.
// TryExec=voxquillx contains the text "Exec=voxquill", so a plain search and replace would damage
// it.
const QByteArray kEntry = "[Desktop Entry]\nName=Voxquill\nExec=voxquill %U\nMimeType=x-scheme-handler/voxquill;\n\n"
                          "[Desktop Action polish]\nExec=voxquill --transform polish\nTryExec=voxquillx\n";

// Every path an install writes to is redirected below one temporary folder, so the tests never
// touch the real home folder. A test builds an archive with archive(), hands its path to
// HomeInstall and then inspects the places on disk. The space in "my bin" is deliberate input: it
// forces the launcher path to be quoted in Exec lines.
class HomeInstallTest : public ::testing::Test {
protected:
    TestFolder temp;
    HomeInstall::Places places{temp.path() + "/app", temp.path() + "/my bin/voxquill", temp.path() + "/applications",
                               temp.path() + "/icons"};

    // Extra entries go last, after a complete release, so a bad one is met behind good ones. The
    // QFile closes when it goes out of scope, which flushes the archive before the caller opens it
    // by path.
    QString archive(const QString& version, QList<ArchiveEntry> extra = {})
    {
        QList<ArchiveEntry> entries = releaseEntries(version);
        entries.append(ArchiveEntry::file("share/applications/voxquill.desktop", kEntry));
        entries.append(ArchiveEntry::file("share/icons/hicolor/scalable/apps/voxquill.svg", "<svg/>"));
        entries.append(extra);
        const QString path = temp.path() + "/voxquill-" + version + ".tar.gz";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(makeArchive(entries));
        return path;
    }
    // A file that cannot be opened reads as empty, so two missing files would compare equal; check
    // that a file exists before comparing two reads.
    QByteArray read(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(HomeInstallTest, InstallsTheLauncherAndTheDesktopEntry)
{
    const HomeInstall home(places);
    const UpdateResult<QString> first = home.install(archive("1.0"));
    ASSERT_TRUE(first.ok()) << first.error().why.toStdString();
    EXPECT_EQ(*first, QStringLiteral("1.0"));
    // symLinkTarget gives only the first hop, while canonicalFilePath below follows every link.
    // Together they show that the launcher points at current and that current leads to 1.0.
    EXPECT_EQ(QFile::symLinkTarget(places.launcher), places.root + "/current/bin/voxquill") << "through current";
    EXPECT_EQ(QFileInfo(places.launcher).canonicalFilePath(),
              QFileInfo(places.root + "/versions/1.0/bin/voxquill").canonicalFilePath());
    const QString entry = QString::fromUtf8(read(places.applications + "/voxquill.desktop"));
    EXPECT_TRUE(entry.contains("Exec=\"" + places.launcher + "\" %U")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("Exec=\"" + places.launcher + "\" --transform polish"));
    EXPECT_TRUE(entry.contains("TryExec=voxquillx")) << "only the command of Exec lines changes";
    EXPECT_TRUE(entry.contains("MimeType=x-scheme-handler/voxquill;"));
    EXPECT_EQ(read(places.icons + "/voxquill.svg"), "<svg/>");

    const UpdateResult<QString> second = home.install(archive("1.1"));
    ASSERT_TRUE(second.ok()) << second.error().why.toStdString();
    EXPECT_EQ(InstallRoot(places.root).currentVersion(), QStringLiteral("1.1"));
    EXPECT_TRUE(QFileInfo(places.launcher).isExecutable()) << "the launcher follows current";
    EXPECT_EQ(read(places.launcher), read(places.root + "/versions/1.1/bin/voxquill"));

    EXPECT_FALSE(home.install(archive("0.9")).ok()) << "no downgrade";
    EXPECT_EQ(InstallRoot(places.root).currentVersion(), QStringLiteral("1.1"));
}

TEST_F(HomeInstallTest, AHostileArchiveInstallsNothing)
{
    // From bin, one parent step reaches the top of the tree and the second already leaves it.
    const UpdateResult<QString> r = HomeInstall(places).install(
        archive("1.0", {ArchiveEntry::link("bin/x", "../../../../etc")}));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(QFileInfo::exists(places.root + "/versions/1.0"));
    // isSymLink looks at the link itself; exists() follows it and would miss a launcher left
    // dangling.
    EXPECT_FALSE(QFileInfo(places.launcher).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(places.applications));
}

TEST_F(HomeInstallTest, TheStatedVersion)
{
    EXPECT_EQ(ReleaseArchive::statedVersion(archive("2.3.1")).valueOr({}), QStringLiteral("2.3.1"));
    QList<ArchiveEntry> none = releaseEntries("2.0");
    // The last entry of a release is its VERSION file.
    none.removeLast();
    QFile f(temp.path() + "/none.tar.gz");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(makeArchive(none));
    // f stays in scope, so it must be closed here for the bytes to be on disk when the archive is
    // opened by name.
    f.close();
    EXPECT_FALSE(ReleaseArchive::statedVersion(f.fileName()).ok());
    EXPECT_FALSE(ReleaseArchive::statedVersion(temp.path() + "/missing.tar.gz").ok());
}

TEST(HomeInstall, ExecLinesRunTheLauncher)
{
    EXPECT_EQ(HomeInstall::launcherEntry("Exec=voxquill %U", "/home/p/.local/bin/voxquill"),
              QStringLiteral("Exec=/home/p/.local/bin/voxquill %U"));
    // The space calls for quotes. Inside them $ becomes \$ and a quote becomes \", while % is
    // doubled because a single one starts a field code such as %U.
    EXPECT_EQ(HomeInstall::launcherEntry("Exec=voxquill", "/home/a b/$x\"100%"),
              QStringLiteral("Exec=\"/home/a b/\\$x\\\"100%%\""));
    // The whole command word has to match, not just its beginning, and lines other than Exec stay
    // as they are.
    EXPECT_EQ(HomeInstall::launcherEntry("Exec=voxquillish %U\nName=voxquill", "/l"),
              QStringLiteral("Exec=voxquillish %U\nName=voxquill"));
}

} // namespace
