/*
 * Drives the diagnostics reporter against a fake HTTP service and checks the requests that arrive
 * there. The fixture supplies the reporter's links as lambdas over its own fields, so a test
 * changes permissions, the microphone status or the audio answer by setting a field before the
 * next report. Files for the pending reports are written under a temporary folder before the
 * reporter is asked to look. Afterwards the recorded requests are unpacked through their envelope,
 * and the folders are checked for what was deleted. The audio link can be made to block, which
 * stands for a sound server that hangs.
 */
#include "diagnostics/Diagnostics.h"

#include "core/Defaults.h"
#include "core/SystemLog.h"
#include "diagnostics/ReportEnvelope.h"
#include "service/Env.h"
#include "service/MetricsApi.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <condition_variable>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

const QString kPath = QStringLiteral("/api/v1/diagnostics");

class DiagnosticsTest : public ServiceTest {
protected:
    // Success is the default answer; tests about failure register another one for the same path.
    DiagnosticsTest() { fake->on("POST", kPath, FakeAnswer::json({})); }
    ~DiagnosticsTest() override
    {
        // The reporter goes first, while the fields its links point to still exist. A test may end
        // with audioBlocked still set, so the release then wakes a reader left waiting in the
        // audio link. With this order, the reporter's destructor must not wait for that reader.
        diagnostics.reset();
        releaseAudio();
    }

    Diagnostics::Links links()
    {
        Diagnostics::Links l;
        // The links capture the fixture itself and read its fields when called, not when built, so
        // a later change to granted or microphone reaches the next report.
        l.post = [this](QByteArray body) { return MetricsApi::reportDiagnostic(client(), std::move(body)); };
        l.accessibilityGranted = [this] { return granted; };
        l.microphoneStatus = [this] { return microphone; };
        l.audioEnvironment = [this] {
            std::unique_lock lock(audioMutex);
            // Returns at once unless a test has set audioBlocked; the predicate also guards
            // against spurious wakeups.
            audioReleased.wait(lock, [this] { return !audioBlocked; });
            return QJsonObject{{QStringLiteral("inputs"), QJsonArray{QStringLiteral("Built-in")}}};
        };
        l.breadcrumbFolder = root.filePath(QStringLiteral("hangs"));
        l.crashFolder = root.filePath(QStringLiteral("crashes"));
        // Names the record that counts as the running process's own. It matches a file written by
        // the crash record test, which must survive there.
        l.ownCrashRecord = [this] { return root.filePath(QStringLiteral("crashes/crash-2-200.record")); };
        l.defaults = &defaults;
        return l;
    }
    Diagnostics& reporter()
    {
        // Built on first use and on the calling thread, then shared by later calls in the same
        // test.
        if (!diagnostics)
            diagnostics = std::make_unique<Diagnostics>(links());
        return *diagnostics;
    }
    void releaseAudio()
    {
        {
            // Changed under the lock, so a waiter cannot check the old value and then fall asleep
            // after the notification has already gone out.
            std::lock_guard lock(audioMutex);
            audioBlocked = false;
        }
        audioReleased.notify_all();
    }
    // Runs the event loop until `count` reports have arrived (real time, loopback only).
    void awaitReports(int count)
    {
        // Running out of time only ends the loop and fails nothing here, so callers must check the
        // number of reports themselves.
        QDeadlineTimer deadline(10'000);
        while (fake->requests(kPath).size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    QList<RecordedRequest> reports() const { return fake->requests(kPath); }
    static QJsonObject detailOf(const RecordedRequest& request)
    {
        return QJsonDocument::fromJson(request.json().value(QStringLiteral("detail")).toString().toUtf8()).object();
    }
    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = root.filePath(relative);
        // Creates the folder on demand, so a test that writes nothing leaves both folders absent.
        // The file is closed when this helper returns, before the reporter reads it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Declared before logScope, which is initialised from it; members are constructed in the order
    // of declaration.
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    Defaults defaults;
    QTemporaryDir root;
    std::unique_ptr<Diagnostics> diagnostics;
    bool granted = true;
    QString microphone = QStringLiteral("authorized");
    std::mutex audioMutex;
    std::condition_variable audioReleased;
    bool audioBlocked = false;
};

TEST_F(DiagnosticsTest, TheLaunchReportCarriesTheTokenOnlyWhenThereIsOne)
{
    // Each report is finished before the fields change, so the first carries the token and the
    // granted permissions and the second carries neither.
    finish(reporter().reportLaunchHealth());
    tokens->setToken(std::nullopt);
    microphone = QStringLiteral("provisional"); // a word this report does not know
    granted = false;
    finish(reporter().reportLaunchHealth());

    const QList<RecordedRequest> sent = reports();
    ASSERT_EQ(sent.size(), 2);
    const RecordedRequest& signedIn = sent[0];
    EXPECT_EQ(signedIn.bearerToken(), QByteArray(kToken));
    EXPECT_EQ(signedIn.header("Content-Type"), QByteArray("application/json"));
    const QJsonObject envelope = signedIn.json();
    EXPECT_EQ(envelope.value("kind").toString(), QStringLiteral("launch"));
    EXPECT_EQ(envelope.value("installId").toString(), reporter().installId());
    EXPECT_EQ(envelope.value("appVersion").toString(), Env::appVersion());
    EXPECT_EQ(envelope.value("buildType").toString(), QStringLiteral("release"));
    EXPECT_TRUE(envelope.value("detail").isString());
    EXPECT_EQ(detailOf(signedIn),
              (QJsonObject{{"accessibilityGranted", true},
                           {"microphoneStatus", "authorized"},
                           {"audio", QJsonObject{{"inputs", QJsonArray{"Built-in"}}}}}));

    const RecordedRequest& signedOut = sent[1];
    // The header is absent, not present with an empty token. The report is still sent when signed
    // out.
    EXPECT_FALSE(signedOut.header("Authorization"));
    // The unfamiliar word "provisional" goes out as "unknown" and is not passed on as it stands.
    EXPECT_EQ(detailOf(signedOut).value("microphoneStatus").toString(), QStringLiteral("unknown"));
    EXPECT_FALSE(detailOf(signedOut).value("accessibilityGranted").toBool());
}

TEST_F(DiagnosticsTest, AHangingSoundServerCostsThreeSecondsAndReportsHalTimeout)
{
    audioBlocked = true;
    auto task = reporter().reportLaunchHealth();
    // Gives the report a turn of the event loop before the manual clock moves.
    QCoreApplication::processEvents();
    clock->advance(2'999);
    // At 2999 ms the report is still held back; one more millisecond reaches the three-second
    // limit.
    EXPECT_TRUE(reports().isEmpty());
    clock->advance(1);
    finish(task);
    ASSERT_EQ(reports().size(), 1);
    // Only the audio part is replaced by the timeout mark; the report itself is not given up.
    EXPECT_EQ(detailOf(reports()[0]).value("audio").toObject(), (QJsonObject{{"halTimeout", true}}));
}

TEST_F(DiagnosticsTest, AnAudioStartFailureIsReportedFromAnyThreadWithoutTheHomeFolder)
{
    const QString home = QDir::homePath();
    const QList<AudioStartFailure> failures{{{"rung", "0"}, {"error", "cannot open " + home + "/.asoundrc"}},
                                            {{"rung", "0"}, {"error", "engine failed"}, {"formats", "48000 Hz, 2 ch"}}};
    Diagnostics& diagnostics = reporter(); // made on the main thread, as the shell makes it
    std::thread caller([&] { diagnostics.reportAudioStartFailure(failures, QStringLiteral("queue on USB mic")); });
    // Joining shows only that the call returned. The report is still on its way and needs the
    // event loop that awaitReports runs.
    caller.join();
    // One failure and no recovery, so this report has no "recovered" key. That difference is what
    // tells the two reports apart below.
    reporter().reportAudioStartFailure(failures.mid(0, 1), std::nullopt);
    awaitReports(2);

    const QList<RecordedRequest> all = reports();
    ASSERT_EQ(all.size(), 2);
    // Each report reads the audio environment on a thread of its own: either may arrive first.
    const int first = detailOf(all[0]).contains("recovered") ? 0 : 1;
    const QJsonObject recovered = detailOf(all[first]);
    EXPECT_EQ(all[first].json().value("kind").toString(), QStringLiteral("exception"));
    EXPECT_TRUE(recovered.value("caught").toBool());
    EXPECT_EQ(recovered.value("context").toString(), QStringLiteral("audio-start"));
    EXPECT_EQ(recovered.value("recovered").toString(), QStringLiteral("queue on USB mic"));
    const QJsonArray sent = recovered.value("failures").toArray();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].toObject().value("error").toString(), QStringLiteral("cannot open ~/.asoundrc"));
    EXPECT_EQ(sent[1].toObject().value("formats").toString(), QStringLiteral("48000 Hz, 2 ch"));
    // Searches the raw body and not just the error text, so the home folder may not turn up in
    // another key either.
    EXPECT_FALSE(QString::fromUtf8(all[first].body).contains(home));
    EXPECT_FALSE(detailOf(all[1 - first]).contains("recovered"));
}

TEST_F(DiagnosticsTest, AFailedReportIsLoggedOnceAndNotRetried)
{
    fake->on("POST", kPath, FakeAnswer::error(500));
    finish(reporter().reportLaunchHealth());
    // A retry made before the task finished would show here as a second request.
    EXPECT_EQ(reports().size(), 1);
    EXPECT_TRUE(log->contains(QStringLiteral("launch report failed: ")));
}

TEST_F(DiagnosticsTest, BreadcrumbsAreSentOnceByTheirKindAndDeleted)
{
    fake->on("POST", kPath, FakeAnswer::error(503)); // unreachable or not: each file is tried once
    write("hangs/hang-100.json", R"({"secondsUnresponsive":16,"outcome":"aborted"})");
    write("hangs/exception-101.json", R"({"kind":"exception","name":"std::bad_alloc","reason":""})");
    write("hangs/exception-102.json", R"([1,2,3])");
    write("hangs/exception-103.json", "not json at all");
    write("hangs/empty-104.json", "");
    write("hangs/notes.txt", "left alone");
    finish(reporter().reportPendingHangs());

    QStringList kinds;
    QStringList details;
    for (const RecordedRequest& r : reports()) {
        kinds << r.json().value("kind").toString();
        details << r.json().value("detail").toString();
    }
    // The kind comes from the content and not from the file name: exception-102 and exception-103
    // have no "kind" to read and go out as hangs, like hang-100. Files are taken in name order, so
    // exception-101 leads and hang-100 comes last. The empty file gives no report.
    EXPECT_EQ(kinds, (QStringList{"exception", "hang", "hang", "hang"}));
    // The contents are sent as they are, even when they are not valid JSON.
    EXPECT_EQ(details,
              (QStringList{R"({"kind":"exception","name":"std::bad_alloc","reason":""})", "[1,2,3]", "not json at all",
                           R"({"secondsUnresponsive":16,"outcome":"aborted"})"}));
    // All the .json files are gone although the server answered 503, including the empty one that
    // was never sent. A file with another ending is not touched.
    EXPECT_EQ(QDir(root.filePath("hangs")).entryList(QDir::Files), (QStringList{"notes.txt"}));
}

// Neither folder was created, and that counts as nothing pending, not as an error worth a log
// entry.
TEST_F(DiagnosticsTest, WithoutAnyFolderNothingIsSentOrLogged)
{
    finish(reporter().reportPendingHangs());
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(DiagnosticsTest, CrashRecordsOfEarlierProcessesBecomeCrashReports)
{
    const QString home = QDir::homePath();
    QByteArray frames;
    // Enough frames to push the detail over the limit even after each home path has shrunk to "~".
    for (int i = 0; i < 8'000; ++i)
        frames += home.toUtf8() + "/build/voxquill(+0x" + QByteArray::number(i, 16) + ")[0x5555]\n";
    write("crashes/crash-1-100.record", "signal 11\ncode 1\naddress 0x0\nat 1740820502\nframes\n" + frames);
    write("crashes/crash-1-101.record", ""); // a process that ended well
    write("crashes/crash-2-200.record", "signal 11\nframes\n"); // this process's own: never sent here
    finish(reporter().reportPendingHangs());

    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports()[0].json().value("kind").toString(), QStringLiteral("crash"));
    // Compared as plain text, because JSON cut at the limit no longer parses and detailOf would
    // give an empty object.
    const QString detail = reports()[0].json().value("detail").toString();
    EXPECT_EQ(detail.size(), Diagnostics::kCrashTextLimit); // cut, even inside a value
    EXPECT_FALSE(detail.contains(home));
    EXPECT_TRUE(detail.contains(QStringLiteral("~/build/voxquill(+0x0)")));
    // The reported record and the empty one are deleted, while the process's own stays, though it
    // holds a signal, since that file is still in use.
    EXPECT_EQ(QDir(root.filePath("crashes")).entryList(QDir::Files), (QStringList{"crash-2-200.record"}));
}

} // namespace
