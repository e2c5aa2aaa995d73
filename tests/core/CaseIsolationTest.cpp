// The test listener (support/CaseIsolation.h) on the probe's cases (IsolationProbe.cpp), each run
// in a process of its own here.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// exitCode stays at -1 for a probe that timed out or crashed, so such a run meets neither the
// expected 0 nor the expected 1.
struct ProbeRun {
    int exitCode = -1;
    QString output;
};

ProbeRun runProbe(const QString& filter)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The probe's cases run in the order written, whatever this run shuffles or filters.
    for (const char* variable : {"GTEST_SHUFFLE", "GTEST_RANDOM_SEED", "GTEST_FILTER", "GTEST_OUTPUT", "GTEST_REPEAT"})
        env.remove(QString::fromLatin1(variable));
    QProcess probe;
    probe.setProcessEnvironment(env);
    // Standard error is folded into standard output, so the one readAll below returns what the
    // probe wrote to either.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(VQ_ISOLATION_PROBE), {QStringLiteral("--gtest_filter=") + filter});
    // False also when the probe could not start. The second wait lets a killed process end before
    // its QProcess goes.
    if (!probe.waitForFinished(120'000)) {
        probe.kill();
        probe.waitForFinished();
        return {};
    }
    // exitCode() means something only after a normal exit.
    return {probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1, QString::fromUtf8(probe.readAll())};
}

TEST(CaseIsolationTest, ACaseThatLeavesSomethingBehindFailsNamingTheCaseAndTheCulprit)
{
    // GoogleTest's exit code is 1 once a case has failed; the texts below also tie each leak to
    // the name of its case.
    const ProbeRun run = runProbe(QStringLiteral("Probe.Leaves*"));
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    const char* const expected[] = {
        ("Probe.LeavesASharedInstanceInstalled left a shared instance installed (install it with ScopedShared for "
         "the case's scope): (anonymous namespace)::Leftover"),
        "Probe.LeavesAThreadRunning left a thread alive: ",
        "Probe.LeavesATimerRunning left a timer running: QTimer 'left behind' (interval 60000 ms)",
        "[  FAILED  ] Probe.LeavesASharedInstanceInstalled",
        "[  FAILED  ] Probe.LeavesAThreadRunning",
        "[  FAILED  ] Probe.LeavesATimerRunning",
    };
    for (const char* text : expected)
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(text))) << text << "\n" << run.output.toStdString();
}

TEST(CaseIsolationTest, ACaseThatCleansUpPassesAndEachCaseHasItsOwnFoldersAndEnvironment)
{
    // A colon separates the patterns. The count of 3 guards against a filter that matches fewer
    // cases, which would exit with 0 too.
    const ProbeRun run = runProbe(QStringLiteral("Probe.CleansUpAfterItself:Probe.*Home*"));
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 3 tests."))) << run.output.toStdString();
}

} // namespace
