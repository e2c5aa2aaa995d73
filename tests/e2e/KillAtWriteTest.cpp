// A kill at any moment of writing: the real binary, on the same real peers as EndToEndTest.cpp,
// is stopped with SIGKILL by its own write stop (core/WriteKill.h, a test build's) in the middle of
// a session that launches signed in, keeps the recording of a take the service refused, files a
// take whose words land in mousepad, and quits. Each kill stops one write of one kind of
// data file (the history, the totals, a recording, the settings, the log, the ducking breadcrumb)
// at one point inside it. The next launch, without the stop, must read every file whole: each
// data file decodes with the application's own decoders, none was moved aside as unreadable, and
// the take in flight is either filed with its text or kept, failed, with its recording.
//
// The suite runs a spread of kill points that covers every kind of file and every point of a
// write; VOXQUILL_KILL_SWEEP=1 (tools/kill-sweep) runs every write of a traced session at every
// point instead (for the figures: kills tried, files read back whole).
#include "EndToEndTest.h"

#include "audio/WavFile.h"
#include "core/Decoding.h"
#include "core/Paths.h"
#include "core/WriteKill.h"
#include "history/HistoryEntry.h"
#include "history/HistoryStore.h"
#include "history/HistoryTotals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

using namespace vq;
using namespace vq::test;

namespace {

// One stop: the `nth` write of a file whose path holds `namePart`, at `point`.
struct KillPoint {
    QByteArray namePart;
    int nth;
    WriteKill::Point point;

    QByteArray setting() const { return QByteArray::number(nth) + ':' + WriteKill::pointName(point) + ':' + namePart; }
};

// A data file read back with the application's decoders; `problem` says what does not read.
struct ReadBack {
    QString path;
    QString problem;
};

const QRegularExpression kTemporary(QStringLiteral("\\.(json|wav)\\.[A-Za-z0-9]{6}$"));
// A log line's stamp and category anywhere but at the start of its line.
const QRegularExpression kGluedLine(QStringLiteral(".\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\["));

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What is wrong with the data file at `path` as its reader would see it ("" when it reads whole;
// "not a data file" for a file of another kind).
QString problemOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const QByteArray bytes = bytesOf(path);
    if (path.contains(QLatin1String(".corrupt-")))
        return QStringLiteral("moved aside as unreadable");
    if (name == QLatin1String("history.json")) {
        const auto entries = Json::parseAs<QList<HistoryEntry>>(bytes);
        return entries ? QString() : entries.error().description();
    }
    if (name == QLatin1String("totals.json")) {
        const Decoded<QJsonValue> json = Json::parse(bytes);
        if (!json)
            return json.error().description();
        const auto totals = HistoryTotals::fromJson(json.value());
        return totals ? QString() : totals.error().description();
    }
    if (name.endsWith(QLatin1String(".json"))) {
        const Decoded<QJsonValue> json = Json::parse(bytes);
        if (!json)
            return json.error().description();
        return {};
    }
    if (name.endsWith(QLatin1String(".wav"))) {
        // The application writes every recording as fromPcm makes it: a header that counts the
        // samples behind it.
        if (bytes.size() < WavFile::kHeaderBytes || WavFile::fromPcm(bytes.mid(WavFile::kHeaderBytes)) != bytes)
            return QStringLiteral("not a whole WAV file (%1 bytes)").arg(bytes.size());
        return {};
    }
    if (name == QLatin1String("voxquill.log")) {
        // A line torn by the kill may end without its end of line; the next launch's first line
        // starts a line of its own all the same, never glued to the torn one.
        for (const QByteArray& line : bytes.split('\n'))
            if (kGluedLine.match(QString::fromUtf8(line)).hasMatch())
                return QStringLiteral("a line starts inside another: ") + QString::fromUtf8(line.left(300));
        return {};
    }
    return QStringLiteral("not a data file");
}

class KillAtWriteTest : public EndToEndTest {
protected:
    static QJsonObject refused()
    {
        QJsonObject route = transcribeRoute(QStringLiteral("respond"), 503);
        route.insert(QStringLiteral("once"), true);
        route.insert(QStringLiteral("headers"), QJsonObject{{QStringLiteral("Retry-After"), QStringLiteral("0")}});
        return route;
    }
    // Each session's service: its first take refused on every try (answered at once to come
    // again), its second answered.
    QStringList sessionService() { return scriptedService({refused(), refused(), refused()}); }
    QString tracePath() const { return desktop.peerPath(QStringLiteral("writes.trace")); }
    QString home() const { return QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("..")); }

    bool appRunning() { return desktop.app().state() != QProcess::NotRunning; }
    // Waits for `done` while the application runs; false when it ended first (or never got there).
    bool whileRunning(const std::function<bool()>& done, int ms)
    {
        waitUntil([&] { return !appRunning() || done(); }, ms);
        return appRunning() && done();
    }

    // The application with the stop `setting` ("" for none), its writes traced.
    void launch(const QByteArray& setting)
    {
        QProcessEnvironment env = desktop.environment();
        env.insert(QStringLiteral("VOXQUILL_TEST_WRITE_TRACE"), tracePath());
        if (!setting.isEmpty())
            env.insert(QStringLiteral("VOXQUILL_TEST_KILL_AT"), QString::fromUtf8(setting));
        desktop.app().setProcessEnvironment(env);
        desktop.app().setProcessChannelMode(QProcess::ForwardedChannels);
        desktop.app().start(QStringLiteral(VQ_APP_BINARY), {});
        ASSERT_TRUE(desktop.app().waitForStarted());
    }

    // Holds the dictate key for 2.5 s of speech; false when the application ended meanwhile.
    bool speak()
    {
        const qsizetype before = appLog().count("take started \xe2\x80\x94 hold");
        xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")});
        const bool started = whileRunning([&] { return appLog().count("take started \xe2\x80\x94 hold") > before; },
                                          15000);
        if (started)
            QTest::qWait(2500);
        xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")});
        return started;
    }

    // The session a stop cuts short: what it reached, for the check of the take in flight.
    struct Reached {
        bool ready = false;
        int takesReleased = 0;
        bool ended = false; // quit on its own: the stop was never met
    };
    Reached session(const QByteArray& setting)
    {
        Reached reached;
        launch(setting);
        const qsizetype launches = appLog().count("---- launch ");
        reached.ready = whileRunning(
            [&] {
                const QByteArray log = appLog();
                return log.count("---- launch ") > launches &&
                    log.mid(log.lastIndexOf("---- launch ")).contains("Event tap installed on its own thread");
            },
            30000);
        if (!reached.ready || !editor.focus())
            return reached;
        const qsizetype failedBefore = failedEntries().size();
        if (!speak())
            return reached;
        reached.takesReleased = 1;
        if (!whileRunning([&] { return failedEntries().size() > failedBefore; }, kDeliveryMs))
            return reached;
        const int landedBefore = int(editor.text().count(kTranscript));
        if (!speak())
            return reached;
        reached.takesReleased = 2;
        if (!whileRunning([&] { return editor.text().count(kTranscript) > landedBefore; }, kDeliveryMs))
            return reached;
        reached.ended = desktop.quitApp();
        return reached;
    }

    // Every data file of the test's HOME read back; temporaries left by a kill are counted apart.
    std::vector<ReadBack> readBack(int& temporaries)
    {
        std::vector<ReadBack> files;
        temporaries = 0;
        QDirIterator it(home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QLatin1String("/Voxquill/")))
                continue;
            if (kTemporary.match(path).hasMatch() && !path.contains(QLatin1String(".corrupt-"))) {
                ++temporaries;
                continue;
            }
            const QString problem = problemOf(path);
            if (problem != QLatin1String("not a data file"))
                files.push_back({path, problem});
        }
        return files;
    }

    // The writes a whole session makes, from its trace: path and how many times it is written.
    std::vector<std::pair<QByteArray, int>> tracedWrites()
    {
        std::map<QByteArray, int> counts;
        for (const QByteArray& line : bytesOf(tracePath()).split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 3 && parts[1] == "begun")
                ++counts[parts[2]];
        }
        return {counts.begin(), counts.end()};
    }

    // Runs one stop and checks the launch after it; answers whether the stop was met.
    bool killAndReadBack(const KillPoint& kill, int& filesWhole)
    {
        SCOPED_TRACE(("kill at " + kill.setting()).toStdString());
        // Each session leaves a failed take: the history starts over before they fill the
        // recordings' budget, which would drop a new take's recording as soon as it is written.
        if (failedEntries().size() >= HistoryStore::kAudioBudget / 2)
            EXPECT_TRUE(QDir(historyFolder()).removeRecursively());
        desktop.restartService(sessionService());
        const QList<QJsonObject> historyBefore = historyEntries();
        const qsizetype landedBefore = editor.text().count(kTranscript);
        const qsizetype filedBefore = historyBefore.size() - failedEntries().size();
        QFile::remove(tracePath());
        const Reached reached = session(kill.setting());
        if (reached.ended) {
            std::cout << "  " << kill.setting().constData() << ": the session ended before the stop\n";
            return false;
        }
        if (appRunning()) {
            ADD_FAILURE() << "the session stalled before the stop (ready " << reached.ready << ", takes released "
                          << reached.takesReleased << ")\n"
                          << appLog().toStdString();
            desktop.killApp();
            return false;
        }
        EXPECT_EQ(desktop.app().exitStatus(), QProcess::CrashExit) << "the application did not die at the stop";
        const QByteArray stop = ' ' + WriteKill::pointName(kill.point) + ' ';
        const QList<QByteArray> trace = bytesOf(tracePath()).split('\n');
        EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [&](const QByteArray& line) {
            return line.contains(stop) && line.contains(kill.namePart);
        })) << "the trace never reached the stop";

        // The next launch, without the stop, reads what the killed one left.
        desktop.restartService(EndToEndTest::serviceArguments());
        EXPECT_NO_FATAL_FAILURE(desktop.startApp());
        EXPECT_TRUE(appLogHas("Event tap installed on its own thread", 30000));
        const QByteArray log = appLog();
        const QByteArray thisLaunch = log.mid(log.lastIndexOf("---- launch "));
        EXPECT_FALSE(thisLaunch.contains("unreadable")) << thisLaunch.toStdString();
        EXPECT_FALSE(thisLaunch.contains("could not be read")) << thisLaunch.toStdString();
        int temporaries = 0;
        for (const ReadBack& file : readBack(temporaries)) {
            EXPECT_EQ(file.problem, QString()) << file.path.toStdString();
            if (file.problem.isEmpty())
                ++filesWhole;
        }

        // The takes in flight: every recording the killed launch had in place is filed, with its
        // words or failed with the recording kept to be sent again; a take killed before its first
        // file was whole never reached the disk. No take is filed twice, and words landed only
        // for takes filed with them.
        QSet<QString> ids;
        for (const QJsonObject& entry : historyEntries())
            ids.insert(entry.value(QStringLiteral("id")).toString().toUpper());
        for (const QByteArray& line : trace) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 3 && parts[1] == "renamed" && parts[2].contains("/audio/")) {
                const QString id = QFileInfo(QString::fromUtf8(parts[2])).completeBaseName().toUpper();
                EXPECT_TRUE(ids.contains(id))
                    << "the take of the recording " << parts[2].constData() << " is not in the history\n"
                    << appLog().toStdString();
            }
        }
        EXPECT_LE(historyEntries().size() - historyBefore.size(), reached.takesReleased) << "a take was filed twice";
        const QList<QJsonObject> failed = failedEntries();
        EXPECT_LE(editor.text().count(kTranscript) - landedBefore,
                  historyEntries().size() - failed.size() - filedBefore)
            << "mousepad holds \"" << editor.text().toStdString() << "\"";
        for (const QJsonObject& entry : failed) {
            if (!entry.value(QStringLiteral("hasAudio")).toBool())
                continue; // past the recordings' budget: its take no longer offers a retry
            const QString recording = recordingOf(entry);
            EXPECT_EQ(problemOf(recording), QString()) << "the kept recording " << recording.toStdString();
        }
        EXPECT_TRUE(desktop.quitApp()) << "the launch after the kill did not end cleanly\n" << appLog().toStdString();
        return true;
    }
};

// Every kind of data file a session writes, at every point of its write, and a log line torn
// half-way (its launch and its first take write a few dozen lines).
const KillPoint kSpread[] = {
    // The first launch of a fresh home folder writes the settings.
    {"defaults.json", 1, WriteKill::Point::begun},  {"history.json", 1, WriteKill::Point::begun},
    {"history.json", 2, WriteKill::Point::written}, {"totals.json", 1, WriteKill::Point::renamed},
    {"/audio/", 1, WriteKill::Point::begun},        {"ducked-volume.json", 1, WriteKill::Point::renamed},
    {"voxquill.log", 30, WriteKill::Point::begun},
};

TEST_F(KillAtWriteTest, EveryFileReadsBackWholeAfterAKillInItsWrite)
{
    if (!WriteKill::compiledIn())
        GTEST_SKIP() << "this build has no write stop";
    std::vector<KillPoint> points(std::begin(kSpread), std::end(kSpread));
    if (qEnvironmentVariableIsSet("VOXQUILL_KILL_SWEEP")) {
        // A whole session traced first: then every write of it, at every point.
        desktop.restartService(sessionService());
        QFile::remove(tracePath());
        const Reached whole = session({});
        ASSERT_TRUE(whole.ended) << "the traced session did not end\n" << appLog().toStdString();
        points.clear();
        std::map<QByteArray, int> kinds;
        for (const auto& [path, count] : tracedWrites()) {
            QByteArray kind = QFileInfo(QString::fromUtf8(path)).fileName().toUtf8();
            if (path.contains("/audio/"))
                kind = "/audio/";
            else if (path.contains("/archive/"))
                kind = "/archive/";
            kinds[kind] += count;
        }
        // The log is appended to, hundreds of times a session: every tenth line, torn half-way.
        for (const auto& [kind, count] : kinds) {
            const bool appended = kind == "voxquill.log";
            for (int n = 1; n <= count; n += appended ? 10 : 1)
                for (WriteKill::Point point :
                     {WriteKill::Point::begun, WriteKill::Point::written, WriteKill::Point::renamed})
                    if (!appended || point == WriteKill::Point::begun)
                        points.push_back({kind, n, point});
        }
    }

    int tried = 0;
    int filesWhole = 0;
    for (const KillPoint& kill : points) {
        std::cout << "kill at " << kill.setting().constData() << '\n';
        if (killAndReadBack(kill, filesWhole))
            ++tried;
        if (HasFatalFailure())
            break;
    }
    std::cout << "kills tried: " << tried << " of " << points.size() << ", files read back whole: " << filesWhole
              << '\n';
    if (!qEnvironmentVariableIsSet("VOXQUILL_KILL_SWEEP")) {
        EXPECT_EQ(tried, int(points.size()))
            << "a stop of the spread was never met: the session no longer makes that write";
    }
}

} // namespace
