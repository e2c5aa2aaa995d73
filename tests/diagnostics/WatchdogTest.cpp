#include "diagnostics/MainThreadWatchdog.h"

#include "core/SystemLog.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

// The watchdog's thread is not started: each test advances the manual clock a second at a time
// and runs the pass that the thread would run then. The main thread "answers" when the test
// beats, and is "hung" while it does not.
class WatchdogTest : public ClockTest {
protected:
    WatchdogTest()
    {
        folder = QDir::tempPath() + QStringLiteral("/hangs-") + QString::number(QCoreApplication::applicationPid());
        QDir(folder).removeRecursively();
    }
    ~WatchdogTest() override
    {
        watchdog.reset();
        QDir(folder).removeRecursively();
    }

    MainThreadWatchdog::Links links()
    {
        MainThreadWatchdog::Links l;
        l.ownThread = false;
        l.breadcrumbFolder = folder;
        l.startHeartbeat = [this](std::function<void()> beat) { heartbeat = std::move(beat); };
        l.threadInfo = [this]() -> std::optional<MainThreadWatchdog::ThreadInfo> {
            cpu += 0.5;
            return MainThreadWatchdog::ThreadInfo{cpu, 3};
        };
        l.sampleStack = [] { return QStringList{QStringLiteral("voxquill+0x1a2b"), QStringLiteral("libc.so.6+0x99")}; };
        l.send = [this](const QByteArray& body) {
            events << QStringLiteral("send");
            bodies << QJsonDocument::fromJson(body).object();
            // The file is on disk while the report goes out.
            filesDuringSend << QDir(folder).entryList(QDir::Files).size();
            if (onSend)
                onSend();
            return delivered;
        };
        l.releaseInput = [this] { events << QStringLiteral("release"); };
        l.resumeInput = [this] { events << QStringLiteral("resume"); };
        l.restoreVolume = [this](double seconds) {
            events << QStringLiteral("volume %1").arg(seconds);
            if (onRestore)
                onRestore();
        };
        l.abortProcess = [this] { events << QStringLiteral("abort"); };
        return l;
    }

    void arm()
    {
        watchdog = std::make_unique<MainThreadWatchdog>(links(), *clock);
        armedAtWallMs = clock->wallMs();
        watchdog->start(QStringLiteral("INSTALL-1"));
    }

    // `seconds` passes of the watchdog, one per second, with the main thread silent.
    void hang(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            clock->advance(1000);
            watchdog->pass();
        }
    }

    QStringList hangFiles() const { return QDir(folder).entryList({QStringLiteral("hang-*.json")}, QDir::Files); }
    QJsonObject fileDetail() const
    {
        QFile file(folder + QLatin1Char('/') + hangFiles().value(0));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    static QJsonObject detailOf(const QJsonObject& envelope)
    {
        return QJsonDocument::fromJson(envelope.value(QStringLiteral("detail")).toString().toUtf8()).object();
    }

    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    QString folder;
    std::unique_ptr<MainThreadWatchdog> watchdog;
    std::function<void()> heartbeat;
    double cpu = 0;
    qint64 armedAtWallMs = 0;
    bool delivered = true;
    std::function<void()> onSend;
    std::function<void()> onRestore;
    QStringList events;
    QList<QJsonObject> bodies;
    QList<qsizetype> filesDuringSend;
};

TEST_F(WatchdogTest, ArmingOnceStartsOneHeartbeatAndSaysSo)
{
    arm();
    ASSERT_TRUE(heartbeat);
    heartbeat = nullptr;
    watchdog->start(QStringLiteral("INSTALL-2"));
    EXPECT_FALSE(heartbeat); // a second start does nothing
    EXPECT_TRUE(log->contains(QStringLiteral("Watchdog armed (15.0s)")));
}

TEST_F(WatchdogTest, AMainThreadThatBeatsIsNeverSampled)
{
    arm();
    for (int i = 0; i < 60; ++i) {
        clock->advance(1000);
        heartbeat();
        watchdog->pass();
    }
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(cpu, 0); // never even asked
}

TEST_F(WatchdogTest, AFollowedLoopThatWaitsIsNeverSilentAndOneStuckInAHandlerIs)
{
    std::function<void(bool)> waits;
    MainThreadWatchdog::Links l = links();
    l.followLoop = [&waits](std::function<void(bool)> told) {
        waits = std::move(told);
        return true;
    };
    watchdog = std::make_unique<MainThreadWatchdog>(l, *clock);
    watchdog->start(QStringLiteral("INSTALL-1"));
    ASSERT_TRUE(waits);
    EXPECT_FALSE(heartbeat) << "a heartbeat woke the loop that is followed";

    waits(true); // at rest for a minute: nothing is sampled
    hang(60);
    EXPECT_EQ(cpu, 0);
    waits(false); // an event woke it, and its handler does not come back
    hang(10);
    EXPECT_EQ(cpu, 0.5); // sampled from 10 s on
    hang(6);
    EXPECT_EQ(events, (QStringList{"release", "send", "volume 1", "abort"}));
}

// The voluntary context switches so far of this process's thread of that name (each is a wait it
// went to); -1 when there is none.
qint64 waitsOfThread(const QByteArray& name)
{
    const QString tasks = QStringLiteral("/proc/self/task/");
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + tid + QStringLiteral("/comm"));
        QFile status(tasks + tid + QStringLiteral("/status"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name || !status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& row : status.readAll().split('\n'))
            if (row.startsWith("voluntary_ctxt_switches:"))
                return row.mid(row.indexOf(':') + 1).trimmed().toLongLong();
    }
    return -1;
}

// On its own thread, the watching sleeps while the followed loop waits for events, so a process
// at rest is not woken every second, and watches again from the first event the loop handles: a
// handler that then never comes back still trips it. Real time, with the waits shortened.
TEST_F(WatchdogTest, TheWatchingSleepsThroughARestAndWakesForAHandlerThatHangs)
{
    SystemClock realTime;
    std::function<void(bool)> waits;
    std::atomic<bool> aborted{false};
    MainThreadWatchdog::Links l;
    l.breadcrumbFolder = folder;
    l.followLoop = [&waits](std::function<void(bool)> told) {
        waits = std::move(told);
        return true;
    };
    l.abortProcess = [&aborted] { aborted = true; };
    l.sampleAfterSeconds = 0.05;
    l.tripAfterSeconds = 0.1;
    watchdog = std::make_unique<MainThreadWatchdog>(l, realTime);
    watchdog->start(QStringLiteral("INSTALL-1"));
    ASSERT_TRUE(waits);
    waits(true);
    // The thread has looked at least once since the loop went to wait, and waits again.
    ASSERT_TRUE(QTest::qWaitFor([] { return waitsOfThread("watchdog") >= 2; }, 10'000));
    EXPECT_FALSE(aborted);
    waits(false); // an event woke the loop, and its handler does not come back
    EXPECT_TRUE(QTest::qWaitFor([&] { return aborted.load(); }, 10'000));
    watchdog.reset();
}

TEST_F(WatchdogTest, AShortHangIsSampledThenForgottenWithoutAReport)
{
    arm();
    hang(12);
    EXPECT_EQ(cpu, 1.5); // samples at 10, 11 and 12 s
    heartbeat();
    clock->advance(1000);
    watchdog->pass();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(hangFiles().isEmpty());
    EXPECT_FALSE(log->contains(QStringLiteral("unresponsive")));

    // A later episode starts with fresh samples: a trip now holds only its own.
    hang(15);
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(detailOf(bodies[0]).value(QStringLiteral("samples")).toArray().size(), 7);
}

TEST_F(WatchdogTest, AHangForGoodReleasesTheKeysReportsRestoresTheVolumeAndAborts)
{
    arm();
    watchdog->note(QStringLiteral("recording"), QStringLiteral("starting"));
    watchdog->note(QStringLiteral("recording"), QStringLiteral("stopping"));
    delivered = false;
    hang(16);

    EXPECT_EQ(events, (QStringList{"release", "send", "volume 1", "abort"}));
    EXPECT_TRUE(log->contains(QStringLiteral("Main thread unresponsive for 16s — aborting, unless it answers first, so "
                                             "the event tap and panels are released")));
    ASSERT_EQ(bodies.size(), 1);
    const QJsonObject& envelope = bodies[0];
    EXPECT_EQ(envelope.value(QStringLiteral("kind")).toString(), QStringLiteral("hang"));
    EXPECT_EQ(envelope.value(QStringLiteral("installId")).toString(), QStringLiteral("INSTALL-1"));
    EXPECT_EQ(envelope.value(QStringLiteral("buildType")).toString(), QStringLiteral("release"));
    EXPECT_TRUE(envelope.value(QStringLiteral("detail")).isString());

    const QJsonObject detail = detailOf(envelope);
    EXPECT_EQ(detail.value(QStringLiteral("secondsUnresponsive")).toInt(), 16);
    EXPECT_EQ(detail.value(QStringLiteral("outcome")).toString(), QStringLiteral("aborted"));
    const qint64 trippedMs = armedAtWallMs + 16'000;
    EXPECT_EQ(detail.value(QStringLiteral("trippedAt")).toString(), DiagnosticText::isoSeconds(trippedMs));
    EXPECT_EQ(detail.value(QStringLiteral("held")).toObject(),
              (QJsonObject{{QStringLiteral("recording"), QStringLiteral("stopping")}}));

    const QJsonArray samples = detail.value(QStringLiteral("samples")).toArray();
    ASSERT_EQ(samples.size(), 7); // at 10 to 16 s
    const QJsonObject first = samples.first().toObject();
    EXPECT_EQ(first.value(QStringLiteral("silence")).toDouble(), 10.0);
    EXPECT_FALSE(first.contains(QStringLiteral("cpuSinceLast")));
    EXPECT_EQ(first.value(QStringLiteral("runState")).toInt(), 3);
    EXPECT_EQ(first.value(QStringLiteral("frames")).toArray().first().toString(), QStringLiteral("voxquill+0x1a2b"));
    EXPECT_EQ(samples.at(1).toObject().value(QStringLiteral("cpuSinceLast")).toDouble(), 0.5);

    // Not delivered: the breadcrumb stays for the next launch, with the same content.
    ASSERT_EQ(hangFiles(), (QStringList{QStringLiteral("hang-%1.json").arg(trippedMs / 1000)}));
    EXPECT_EQ(fileDetail(), detail);
    EXPECT_EQ(filesDuringSend, (QList<qsizetype>{1}));
}

TEST_F(WatchdogTest, ADeliveredReportTakesItsFileAlong)
{
    arm();
    hang(16);
    EXPECT_EQ(events, (QStringList{"release", "send", "volume 1", "abort"}));
    EXPECT_TRUE(hangFiles().isEmpty());
    EXPECT_FALSE(detailOf(bodies[0]).contains(QStringLiteral("held"))); // no notes, no "held"
}

TEST_F(WatchdogTest, OnlyTheNewestEightSamplesTravel)
{
    arm();
    // Passes twice a second gather twelve samples from 10 s until the trip at 15.5 s.
    for (int i = 0; i < 31; ++i) {
        clock->advance(500);
        watchdog->pass();
    }
    ASSERT_EQ(bodies.size(), 1);
    const QJsonArray samples = detailOf(bodies[0]).value(QStringLiteral("samples")).toArray();
    ASSERT_EQ(samples.size(), MainThreadWatchdog::kMaxSamples);
    EXPECT_EQ(samples.first().toObject().value(QStringLiteral("silence")).toDouble(), 12.0);
    EXPECT_EQ(samples.last().toObject().value(QStringLiteral("silence")).toDouble(), 15.5);
}

TEST_F(WatchdogTest, AMainThreadThatAnswersDuringTheTripIsNotEnded)
{
    struct Case {
        const char* name;
        bool answerDuringSend;
        bool answerDuringRestore;
        bool delivered;
        QStringList events;
        int reports;
        int filesLeft;
    };
    const Case cases[] = {
        {"after the first send", true, false, true, {"release", "send", "send", "resume"}, 2, 0},
        {"after the volume restore", false, true, true, {"release", "send", "volume 1", "send", "resume"}, 2, 0},
        {"nothing delivered", true, false, false, {"release", "send", "send", "resume"}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        events.clear();
        bodies.clear();
        log->clear();
        delivered = c.delivered;
        arm();
        onSend = c.answerDuringSend ? std::function<void()>([this] {
            heartbeat();
            onSend = nullptr;
        })
                                    : nullptr;
        onRestore = c.answerDuringRestore ? std::function<void()>([this] { heartbeat(); }) : nullptr;
        hang(16);
        EXPECT_EQ(events, c.events);
        EXPECT_TRUE(log->contains(QStringLiteral("Main thread answered again; not aborting")));
        ASSERT_EQ(bodies.size(), c.reports);
        EXPECT_EQ(detailOf(bodies.last()).value(QStringLiteral("outcome")).toString(), QStringLiteral("recovered"));
        EXPECT_EQ(hangFiles().size(), c.filesLeft);
        if (c.filesLeft) {
            EXPECT_EQ(fileDetail().value(QStringLiteral("outcome")).toString(), QStringLiteral("recovered"));
        }
        onRestore = nullptr;
    }
}

TEST_F(WatchdogTest, AfterARecoveryWatchingGoesOn)
{
    arm();
    onSend = [this] {
        heartbeat();
        onSend = nullptr;
    };
    hang(16);
    ASSERT_EQ(bodies.size(), 2);
    // Silence counts from the answer: the next trip needs another full 15 s.
    events.clear();
    hang(14);
    EXPECT_TRUE(events.isEmpty());
    hang(2);
    EXPECT_EQ(events.first(), QStringLiteral("release"));
}

TEST_F(WatchdogTest, NotesAreKeptPerKeyFromAnyThread)
{
    arm();
    std::thread other([this] { watchdog->note(QStringLiteral("barPhase"), QStringLiteral("recording")); });
    other.join();
    watchdog->note(QStringLiteral("interceptingEscape"), QStringLiteral("true"));
    watchdog->note(QStringLiteral("interceptingEscape"), QStringLiteral("false"));
    EXPECT_EQ(watchdog->context(),
              (QHash<QString, QString>{{QStringLiteral("barPhase"), QStringLiteral("recording")},
                                       {QStringLiteral("interceptingEscape"), QStringLiteral("false")}}));
}

TEST_F(WatchdogTest, WithoutItsLinksATripStillWritesTheBreadcrumb)
{
    MainThreadWatchdog::Links bare;
    bare.ownThread = false;
    bare.breadcrumbFolder = folder;
    bare.startHeartbeat = [](std::function<void()>) {};
    watchdog = std::make_unique<MainThreadWatchdog>(bare, *clock);
    watchdog->start(QStringLiteral("INSTALL-1"));
    hang(16);
    ASSERT_EQ(hangFiles().size(), 1);
    const QJsonArray samples = fileDetail().value(QStringLiteral("samples")).toArray();
    ASSERT_FALSE(samples.isEmpty());
    EXPECT_TRUE(samples.first().toObject().value(QStringLiteral("frames")).toArray().isEmpty());
    EXPECT_FALSE(samples.first().toObject().contains(QStringLiteral("runState")));
}

} // namespace
