#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Real processes: one crashes with the handlers installed, the next reports what it left.
class CrashReportTest : public ::testing::Test {
protected:
    struct Run {
        QProcess::ExitStatus status;
        int code;
        QList<QJsonObject> reports;
    };

    Run probe(const QString& mode)
    {
        QProcess process;
        process.start(QStringLiteral(VQ_CRASHPROBE_PATH), {mode, crashes(), breadcrumbs()});
        EXPECT_TRUE(process.waitForFinished(30'000));
        Run run{process.exitStatus(), process.exitCode(), {}};
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            if (!line.trimmed().isEmpty())
                run.reports << QJsonDocument::fromJson(line).object();
        }
        return run;
    }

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
        return QJsonDocument::fromJson(report.value(QStringLiteral("detail")).toString().toUtf8()).object();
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
    const QJsonArray frames = detail.value(QStringLiteral("callStackTree")).toObject().value(QStringLiteral("frames")).toArray();
    ASSERT_FALSE(frames.isEmpty());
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

} // namespace
