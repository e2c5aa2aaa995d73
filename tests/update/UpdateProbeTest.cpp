// `vqprobe update`: one update by the real engine on an install root, from the fake service.
#include "support/ServiceTest.h"
#include "update/InstallRoot.h"
#include "update/ReleaseBuilder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Each test gets a temporary install root whose `current` is 1.5 and a folder of release files.
// serve() writes an archive and its feed there and hands the folder to the fake service; probe()
// then runs the binary against that feed. The assertions read the exit code, the output and what
// is left on disk. The probe is given only the fixture's public key, so a release signed by
// another pair has to be refused.
class UpdateProbeTest : public ServiceTest {
protected:
    // Declared first because members are initialised in declaration order and both root and served
    // are built from its path.
    TestFolder temp;
    QString root = temp.path() + "/app";
    QString served = temp.path() + "/served";
    KeyPair keys = KeyPair::make();

    UpdateProbeTest()
    {
        QDir().mkpath(root + "/versions/1.5/bin");
        QDir().mkpath(served);
        EXPECT_TRUE(InstallRoot(root).switchTo("1.5").ok());
    }

    // Serves one release of `version` whose archive holds `entries`, signed by `signer`.
    void serve(const QString& version, const QList<ArchiveEntry>& entries, const KeyPair& signer)
    {
        const QByteArray archive = makeArchive(entries);
        const QString name = "voxquill-" + version + ".tar.gz";
        QFile a(served + u'/' + name);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(archive);
        QFile feed(served + "/feed.xml");
        ASSERT_TRUE(feed.open(QIODevice::WriteOnly));
        feed.write(feedOf({{version, name, archive.size(), signer.sign(archive)}}));
        // QFile buffers what is written, so both files are closed before the folder is handed
        // over; otherwise the archive or the feed could still be short on disk.
        a.close();
        feed.close();
        // At least two, not exactly two: the folder is not emptied between calls, so in the
        // refusal test the 1.2 archive ends up beside the 2.0 one and the feed.
        ASSERT_GE(fake->serveUpdates(served), 2);
    }

    struct Run {
        int code = -1;
        QString out;
    };
    Run probe()
    {
        QProcess p;
        p.start(VQ_PROBE_BINARY,
                {"update", "--root", root, "--feed", fake->origin().toString() + "/updates/linux/feed.xml", "--key",
                 QString::fromLatin1(keys.publicKey.toBase64())});
        QDeadlineTimer deadline(60'000);
        // Events are processed while the child runs, so whatever this thread's event loop serves
        // can still answer; a blocking wait would stop it.
        while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput())};
    }

    // entryList sorts by name unless told otherwise, so the tests can compare with a fixed order
    // such as 1.5, 2.0.
    QStringList versions() const { return QDir(root + "/versions").entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
};

TEST_F(UpdateProbeTest, InstallsACorrectlySignedHigherVersion)
{
    serve("2.0", releaseEntries("2.0"), keys);
    const Run run = probe();
    EXPECT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_EQ(run.out, "installed 2.0\n");
    EXPECT_EQ(InstallRoot(root).currentVersion(), QStringLiteral("2.0"));
    EXPECT_EQ(versions(), (QStringList{"1.5", "2.0"}));
}

TEST_F(UpdateProbeTest, RefusesWithoutTouchingTheRoot)
{
    struct Case {
        const char* name;
        QString version;
        QList<ArchiveEntry> entries;
        bool otherSigner;
    };
    QList<ArchiveEntry> climbing = releaseEntries("2.0");
    climbing.append(ArchiveEntry::file("../escape", "x"));
    // Each row breaks one rule and keeps the others. In the replayed row the feed says 2.0 and the
    // signature is right, but the archive was built as 1.6, which is higher than 1.5 and still not
    // the version offered.
    const Case cases[] = {
        {"a wrong signature", "2.0", releaseEntries("2.0"), true},
        {"a ../ entry", "2.0", climbing, false},
        {"a replayed VERSION", "2.0", releaseEntries("1.6"), false},
        {"a lower version", "1.2", releaseEntries("1.2"), false},
    };
    for (const Case& c : cases) {
        serve(c.version, c.entries, c.otherSigner ? KeyPair::make() : keys);
        const Run run = probe();
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_TRUE(run.out.startsWith("refused: ")) << c.name << ": " << run.out.toStdString();
        EXPECT_EQ(InstallRoot(root).currentVersion(), QStringLiteral("1.5")) << c.name;
        EXPECT_EQ(versions(), QStringList{"1.5"}) << c.name;
    }
    // "../escape" lands in a different place depending on where unpacking starts: from
    // versions/2.0 it would be versions/escape, from versions it would be escape in the root.
    EXPECT_FALSE(QFileInfo::exists(root + "/escape"));
    EXPECT_FALSE(QFileInfo::exists(root + "/versions/escape"));
}

} // namespace
