/*
 * Runs a helper executable as a real process, lets it die in a chosen way, and checks both what
 * its death leaves on disk and what the next process says about it. Each test first runs a failing
 * mode and inspects the crash and breadcrumb folders, then runs the "launch" mode over the same
 * folders. Reports come back as JSON lines on standard output. The order matters, because a launch
 * deletes what it reports, so the leftovers must be examined before it.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <utility>

namespace {

// Real processes: one crashes with the handlers installed, the next reports what it left.
class CrashReportTest : public ::testing::Test {
protected:
    // For a process killed by a signal, QProcess gives CrashExit and puts the signal number in the
    // exit code, which is why the tests compare code with SIGSEGV or SIGABRT.
    struct Run {
        QProcess::ExitStatus status;
        int code;
        QList<QJsonObject> reports;
    };

    Run probe(const QString& mode)
    {
        QProcess process;
        process.start(QStringLiteral(VQ_CRASHPROBE_PATH), {mode, crashes(), breadcrumbs()});
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function must
        // return a Run.
        EXPECT_TRUE(process.waitForFinished(30'000));
        Run run{process.exitStatus(), process.exitCode(), {}};
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            // The newline after the last report leaves an empty piece after the split. Parsed, it
            // would become an empty object and be counted as one more report.
            if (!line.trimmed().isEmpty())
                run.reports << QJsonDocument::fromJson(line).object();
        }
        return run;
    }

    // Both folders sit under the test's own temporary directory and go to each run by path, so
    // files are all that one run hands to the next.
    QString crashes() const { return root.filePath(QStringLiteral("crashes")); }
    QString breadcrumbs() const { return root.filePath(QStringLiteral("hangs")); }
    // Records holding a crash (a record stays empty while its process lives and ends normally).
    QStringList crashRecords() const
    {
        QStringList full;
        const QDir folder(crashes());
        for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("crash-*.record")}, QDir::Files)) {
            if (file.size() > 0)
                full << file.fileName();
        }
        return full;
    }
    static QJsonObject detailOf(const QJsonObject& report)
    {
        // The detail is JSON text inside a JSON string, so it takes a second parse. Text that does
        // not parse gives an empty object, and the checks on its keys then fail.
        return QJsonDocument::fromJson(report.value(QStringLiteral("detail")).toString().toUtf8()).object();
    }

    // The [start, end) offsets of a function of the probe, from its symbol table: sampled frames
    // are "<image>+0x<offset>", and this names them.
    static std::optional<std::pair<quint64, quint64>> probeFunction(const QString& name)
    {
        // Needs nm on the path. The -C option demangles the names, and -S adds the size column
        // from which the end offset is computed.
        QProcess nm;
        nm.start(QStringLiteral("nm"),
                 {QStringLiteral("-C"), QStringLiteral("-S"), QStringLiteral("--defined-only"),
                  QStringLiteral(VQ_CRASHPROBE_PATH)});
        if (!nm.waitForFinished(30'000) || nm.exitCode() != 0)
            return std::nullopt;
        // "<address> <size> <type> <name>"
        for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            // The demangled name is searched for in the whole line, because its argument list may
            // contain spaces and be split over several fields. The added '(' stops a longer name
            // with the same beginning from matching. Symbols printed without a size can have fewer
            // than four fields.
            if (fields.size() < 4 || !line.contains(name.toUtf8() + '('))
                continue;
            bool startOk = false;
            bool sizeOk = false;
            const quint64 start = fields[0].toULongLong(&startOk, 16);
            const quint64 size = fields[1].toULongLong(&sizeOk, 16);
            // Both columns are hexadecimal without a prefix; a line where either fails to parse is
            // passed over and the search goes on.
            if (startOk && sizeOk)
                return std::make_pair(start, start + size);
        }
        return std::nullopt;
    }

    QTemporaryDir root;
};

TEST_F(CrashReportTest, ASegmentationFaultIsReportedByTheNextLaunch)
{
    const Run crashed = probe(QStringLiteral("segv"));
    EXPECT_EQ(crashed.status, QProcess::CrashExit);
    EXPECT_EQ(crashed.code, SIGSEGV);
    ASSERT_EQ(crashRecords().size(), 1);

    const Run next = probe(QStringLiteral("launch"));
    EXPECT_EQ(next.status, QProcess::NormalExit);
    ASSERT_EQ(next.reports.size(), 1);
    EXPECT_EQ(next.reports[0].value(QStringLiteral("kind")).toString(), QStringLiteral("crash"));
    const QJsonObject detail = detailOf(next.reports[0]);
    EXPECT_EQ(detail.value(QStringLiteral("signal")).toInt(), SIGSEGV);
    EXPECT_EQ(detail.value(QStringLiteral("terminationReason")).toString(), QStringLiteral("SIGSEGV"));
    EXPECT_EQ(detail.value(QStringLiteral("virtualMemoryRegionInfo")).toString(), QStringLiteral("fault address 0x0"));
    const QJsonArray frames =
        detail.value(QStringLiteral("callStackTree")).toObject().value(QStringLiteral("frames")).toArray();
    ASSERT_FALSE(frames.isEmpty());
    // Frames may also lie in system libraries, so one frame in the probe's own image is enough.
    bool namesTheProbe = false;
    for (const QJsonValue& frame : frames)
        namesTheProbe = namesTheProbe || frame.toString().contains(QLatin1String("crashprobe"));
    EXPECT_TRUE(namesTheProbe);

    // Sent once: a third launch has nothing more to say, and launches that ended normally leave
    // no record of their own.
    EXPECT_TRUE(probe(QStringLiteral("launch")).reports.isEmpty());
    EXPECT_TRUE(QDir(crashes()).entryList(QDir::Files).isEmpty());
}

TEST_F(CrashReportTest, AnUncaughtExceptionLeavesAnExceptionBreadcrumbAndNoCrashRecord)
{
    // An exception that nobody catches ends in std::terminate and then abort, hence SIGABRT below.
    const Run thrown = probe(QStringLiteral("throw"));
    EXPECT_EQ(thrown.status, QProcess::CrashExit);
    EXPECT_EQ(thrown.code, SIGABRT);
    EXPECT_TRUE(crashRecords().isEmpty()); // the abort after the breadcrumb is no crash of its own
    EXPECT_EQ(QDir(breadcrumbs()).entryList({QStringLiteral("exception-*.json")}, QDir::Files).size(), 1);

    const Run next = probe(QStringLiteral("launch"));
    ASSERT_EQ(next.reports.size(), 1);
    EXPECT_EQ(next.reports[0].value(QStringLiteral("kind")).toString(), QStringLiteral("exception"));
    const QJsonObject detail = detailOf(next.reports[0]);
    EXPECT_EQ(detail.value(QStringLiteral("name")).toString(), QStringLiteral("std::runtime_error"));
    EXPECT_EQ(detail.value(QStringLiteral("reason")).toString(), QStringLiteral("the probe gave up in ~/notes.txt"));
    EXPECT_FALSE(detail.value(QStringLiteral("stack")).toString().isEmpty());
    EXPECT_TRUE(QDir(breadcrumbs()).entryList(QDir::Files).isEmpty());
}

TEST_F(CrashReportTest, AFrozenMainThreadIsSampledAndEndedByTheWatchdogAndReportedByTheNextLaunch)
{
    // Looked up before the hang, so a missing tool or symbol fails the test without first waiting
    // for the watchdog.
    const auto frozen = probeFunction(QStringLiteral("probeHangForever"));
    ASSERT_TRUE(frozen.has_value()) << "nm found no probeHangForever in the probe";

    // The watchdog ends the process itself; the bound only keeps a broken watchdog from hanging
    // the test.
    const Run hung = probe(QStringLiteral("hang"));
    EXPECT_EQ(hung.status, QProcess::CrashExit);
    EXPECT_EQ(hung.code, SIGABRT);
    EXPECT_TRUE(crashRecords().isEmpty()); // the watchdog's abort is reported as a hang, not a crash
    const QStringList left = QDir(breadcrumbs()).entryList({QStringLiteral("hang-*.json")}, QDir::Files);
    ASSERT_EQ(left.size(), 1);
    // Read now, because the launch further down deletes the file; the samples are kept to compare
    // with the ones it reports.
    QFile breadcrumb(QDir(breadcrumbs()).filePath(left[0]));
    ASSERT_TRUE(breadcrumb.open(QIODevice::ReadOnly));
    const QJsonObject written = QJsonDocument::fromJson(breadcrumb.readAll()).object();
    EXPECT_EQ(written.value(QStringLiteral("outcome")).toString(), QStringLiteral("aborted"));
    EXPECT_GE(written.value(QStringLiteral("secondsUnresponsive")).toInt(), 2);

    // Some sample caught the main thread inside probeHangForever.
    const QJsonArray samples = written.value(QStringLiteral("samples")).toArray();
    ASSERT_FALSE(samples.isEmpty());
    const QString prefix = QStringLiteral("crashprobe+0x");
    bool inFrozenFunction = false;
    QStringList seen;
    for (const QJsonValue& sample : samples) {
        for (const QJsonValue& frame : sample.toObject().value(QStringLiteral("frames")).toArray()) {
            const QString text = frame.toString();
            seen << text;
            if (!text.startsWith(prefix))
                continue;
            // The part after the prefix is a hexadecimal offset into the image. For a function at
            // 0x1200 of size 0x40, "crashprobe+0x1234" falls inside [0x1200, 0x1240), while 0x1240
            // already belongs to whatever follows. Without the ok check, a failed parse would
            // count as offset 0.
            bool ok = false;
            const quint64 offset = text.mid(prefix.size()).toULongLong(&ok, 16);
            inFrozenFunction = inFrozenFunction || (ok && offset >= frozen->first && offset < frozen->second);
        }
    }
    EXPECT_TRUE(inFrozenFunction) << seen.join(QLatin1Char(' ')).toStdString();

    const Run next = probe(QStringLiteral("launch"));
    EXPECT_EQ(next.status, QProcess::NormalExit);
    ASSERT_EQ(next.reports.size(), 1);
    EXPECT_EQ(next.reports[0].value(QStringLiteral("kind")).toString(), QStringLiteral("hang"));
    // The report carries the same samples as the breadcrumb, none dropped or reordered.
    EXPECT_EQ(detailOf(next.reports[0]).value(QStringLiteral("samples")).toArray(), samples);
    EXPECT_TRUE(QDir(breadcrumbs()).entryList(QDir::Files).isEmpty());
}

} // namespace
