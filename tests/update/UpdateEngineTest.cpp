// The updater's engine against the fake service: feed, download, signature, unpack and switch.
#include "update/UpdateEngine.h"
#include "support/FileMode.h"
#include "support/ServiceTest.h"
#include "update/InstallRoot.h"
#include "update/ReleaseBuilder.h"
#include "update/UpdateDownload.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

struct Release {
    QString version;
    QByteArray archive;
    QString signature;
    qint64 length = -1; // -1: the archive's size
    QString url; // empty: the fake's archive route
};

// Each test starts with 1.0 installed and current under root, a fresh key pair and the fake
// service and clock of ServiceTest. The usual path is signedRelease, then serve, then engine, then
// finish on the task that the engine returns.
class UpdateEngineTest : public ServiceTest {
public:
    TestFolder temp;
    // Built from temp, so temp has to be declared first: members are initialized in declaration
    // order.
    QString root = temp.path() + "/app";
    KeyPair keys = KeyPair::make();

    UpdateEngineTest()
    {
        QDir().mkpath(root + "/versions/1.0/bin");
        EXPECT_TRUE(InstallRoot(root).switchTo("1.0").ok());
    }

    UpdateEngine engine(const QByteArray& key = {})
    {
        UpdateEngine::Setup setup;
        setup.root = root;
        setup.feed = UpdateEngine::feedUrl(fake->origin());
        // Only a null key falls back to the test's own; an empty key that is not null would be
        // passed on.
        setup.publicKey = key.isNull() ? keys.publicKey : key;
        setup.running = {"1.0"};
        setup.downloads = temp.path() + "/cache/updates";
        setup.machine = {"12.0.0", "x86_64"};
        return UpdateEngine(setup, *clock);
    }

    Release signedRelease(const QString& version, const QString& stated = {})
    {
        // The signature stays empty here because it is made from the packed bytes, which exist
        // only once r does.
        Release r{version, makeArchive(releaseEntries(version, stated)), {}, -1, {}};
        r.signature = keys.sign(r.archive);
        return r;
    }

    void serve(const QList<Release>& releases)
    {
        QList<FeedItem> items;
        for (const Release& r : releases) {
            // The default address is relative to the service, so the engine has to resolve it
            // before downloading. A release with an address of its own gets no route on the fake.
            const QString url = r.url.isEmpty() ? "/updates/linux/voxquill-" + r.version + ".tar.gz" : r.url;
            items.append({r.version, url, r.length < 0 ? r.archive.size() : r.length, r.signature});
            if (r.url.isEmpty())
                fake->on("GET", url, FakeAnswer::raw(200, r.archive, "application/gzip"));
        }
        fake->on("GET", "/updates/linux/feed.xml", FakeAnswer::raw(200, feedOf(items), "application/rss+xml"));
    }

    // QDir sorts by name by default, so the lists compare in a fixed order. Hidden folders are not
    // listed.
    QStringList versions() const { return QDir(root + "/versions").entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
};

TEST_F(UpdateEngineTest, InstallsASignedNewerVersion)
{
    serve({signedRelease("1.5"), signedRelease("2.0")});
    UpdateEngine e = engine();
    const UpdateResult<QString> staged = finish(e.checkAndStage());
    ASSERT_TRUE(staged.ok()) << staged.error().why.toStdString();
    EXPECT_EQ(*staged, QStringLiteral("2.0"));
    ASSERT_TRUE(e.switchTo(*staged).ok());
    EXPECT_EQ(InstallRoot(root).currentVersion(), QStringLiteral("2.0"));
    EXPECT_EQ(versions(), (QStringList{"1.0", "2.0"})) << "the old version stays";
    EXPECT_TRUE(QFileInfo(root + "/versions/2.0/bin/voxquill").isExecutable());
    EXPECT_EQ(fileMode(temp.path() + "/cache/updates"), 0700);
    EXPECT_TRUE(QDir(temp.path() + "/cache/updates").isEmpty()) << "the checked archive is not kept";

    const QList<RecordedRequest> requests = fake->requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_TRUE(requests.first().header("User-Agent").value_or("").startsWith("Voxquill/"));
}

TEST_F(UpdateEngineTest, RefusalsLeaveTheRootUntouched)
{
    struct Case {
        const char* name;
        // Called with the fixture when its case runs, so a case can sign with the keys of the
        // running test.
        std::function<QList<Release>(UpdateEngineTest&)> feed;
        QByteArray key; // null: the test's key
    };
    const Case cases[] = {
        {"a wrong signature",
         [](UpdateEngineTest& t) {
             Release r = t.signedRelease("2.0");
             // A well-formed signature over the right bytes, but from a pair made on the spot, so
             // only the key is wrong.
             r.signature = KeyPair::make().sign(r.archive);
             return QList<Release>{r};
         },
         {}},
        {"a build trusting another key", [](UpdateEngineTest& t) { return QList<Release>{t.signedRelease("2.0")}; },
         KeyPair::make().publicKey},
        {"a replayed VERSION", [](UpdateEngineTest& t) { return QList<Release>{t.signedRelease("2.0", "0.9")}; }, {}},
        {"a lower version", [](UpdateEngineTest& t) { return QList<Release>{t.signedRelease("0.9")}; }, {}},
        {"a ../ entry",
         [](UpdateEngineTest& t) {
             QList<ArchiveEntry> entries = releaseEntries("2.0");
             // From a folder directly under versions, three steps up lead through versions and app
             // to temp, where the check after the loop looks for escape.
             entries.append(ArchiveEntry::file("../../../escape", "x"));
             Release r{"2.0", makeArchive(entries), {}, -1, {}};
             // Signed with the trusted key, so the signature holds and the refusal has to come
             // from the unpacking.
             r.signature = t.keys.sign(r.archive);
             return QList<Release>{r};
         },
         {}},
        {"a length other than the archive's",
         [](UpdateEngineTest& t) {
             Release r = t.signedRelease("2.0");
             // The signature still fits the full archive, so the one missing byte in the stated
             // length is all that is wrong.
             r.length = r.archive.size() - 1;
             return QList<Release>{r};
         },
         {}},
        {"an archive over plain http elsewhere",
         [](UpdateEngineTest& t) {
             Release r = t.signedRelease("2.0");
             r.url = "http://example.invalid/x.tar.gz";
             return QList<Release>{r};
         },
         {}},
        {"no signature",
         [](UpdateEngineTest& t) {
             Release r = t.signedRelease("2.0");
             r.signature.clear();
             return QList<Release>{r};
         },
         {}},
    };
    // All cases share one root and one download folder, so something left behind by one case also
    // fails those after it.
    for (const Case& c : cases) {
        serve(c.feed(*this));
        UpdateEngine e = engine(c.key);
        const UpdateResult<QString> staged = finish(e.checkAndStage());
        EXPECT_FALSE(staged.ok()) << c.name;
        EXPECT_EQ(versions(), QStringList{"1.0"}) << c.name;
        EXPECT_EQ(InstallRoot(root).currentVersion(), QStringLiteral("1.0")) << c.name;
        EXPECT_TRUE(QDir(temp.path() + "/cache/updates").isEmpty()) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(temp.path() + "/escape"));
}

TEST_F(UpdateEngineTest, ADownloadTellsItsProgressWhileItRuns)
{
    // A byte every 100 ms on the clock: told at most every 250 ms, never after the answer.
    const QByteArray body = "0123456789";
    fake->on("GET", "/updates/linux/slow.tar.gz", FakeAnswer::raw(200, body, "application/gzip").trickle(100));
    QByteArray got;
    QBuffer out(&got);
    out.open(QIODevice::WriteOnly);
    QList<qint64> told;
    auto task = UpdateDownload::get(fake->origin().resolved(QUrl("/updates/linux/slow.tar.gz")), &out, {1024, 60'000},
                                    {}, *clock, [&](qint64 received) { told << received; });
    // The bytes' times start when the fake has the request.
    QDeadlineTimer asked(10'000);
    // The deadline runs on real time and only guards against hanging; the download itself runs on
    // the test clock.
    while (fake->requests(QStringLiteral("/updates/linux/slow.tar.gz")).isEmpty() && !asked.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    // One byte's time per step, and each byte is awaited before the next advance. A larger jump
    // would let several bytes arrive together and change the counts told.
    for (qsizetype i = 1; i <= body.size(); ++i) {
        clock->advance(100);
        QDeadlineTimer guard(10'000);
        while (got.size() < i && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        ASSERT_EQ(got.size(), i);
    }
    const UpdateResult<qint64> written = finish(task);
    ASSERT_TRUE(written.ok()) << written.error().why.toStdString();
    EXPECT_EQ(*written, body.size());
    // Byte n arrives at n times 100 ms. The first report past 250 ms is at 300 with 3 bytes, then
    // at 600 and 900; the tenth byte comes 100 ms after the last report and is not told.
    EXPECT_EQ(told, (QList<qint64>{3, 6, 9}));
}

TEST_F(UpdateEngineTest, AFeedOverItsLimitIsNotRead)
{
    fake->on("GET", "/updates/linux/feed.xml",
             FakeAnswer::raw(200, QByteArray(UpdateEngine::kFeedMaxBytes + 1, ' '), "application/rss+xml"));
    UpdateEngine e = engine();
    const UpdateResult<UpdateFeed::Item> item = finish(e.latest());
    ASSERT_FALSE(item.ok());
    // Spaces alone would fail to parse too, so the reason is checked to show that the size stopped
    // it.
    EXPECT_TRUE(item.error().why.contains("larger")) << item.error().why.toStdString();

    fake->on("GET", "/updates/linux/feed.xml", FakeAnswer::raw(404, "no"));
    EXPECT_FALSE(finish(e.latest()).ok());
}

TEST_F(UpdateEngineTest, AFeedThatNeverAnswersTimesOutOnTheClock)
{
    fake->on("GET", "/updates/linux/feed.xml", FakeAnswer::stall());
    UpdateEngine e = engine();
    auto task = e.latest();
    // The request has to be under way before the clock jumps, or its timeout would be counted from
    // the later time.
    settle();
    clock->advance(UpdateEngine::kFeedTimeoutMs);
    const UpdateResult<UpdateFeed::Item> item = finish(task);
    ASSERT_FALSE(item.ok());
    EXPECT_TRUE(item.error().why.contains("too long")) << item.error().why.toStdString();
}

} // namespace
