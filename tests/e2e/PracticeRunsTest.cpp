// A take dictated on the walkthrough's first practice step on the real binary: the walkthrough is
// in front with mousepad open beside it, the dictate key is held while the microphone speaks, and
// the fake's transcript shows in the step's drawn field (read by a screen reader) and becomes a
// history entry while mousepad receives nothing.
#include "EndToEndTest.h"

#include "core/Defaults.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace vq;
using namespace vq::test;

namespace {

class PracticeRunsTest : public EndToEndTest {
protected:
    // The fake's one user has consented but not finished onboarding: the walkthrough runs.
    QStringList serviceArguments() override
    {
        const QJsonObject user{{"id", "fake-user-1"},
                               {"email", "person@example.com"},
                               {"displayName", "Fake Person"},
                               {"onboardingCompleted", false},
                               {"aiConsent", QJsonObject{{"version", 1}, {"grantedAt", "2026-01-01T00:00:00Z"}}}};
        return scriptedService(
            QJsonArray{QJsonObject{{"method", "GET"}, {"path", "/api/v1/me"}, {"json", QJsonObject{{"user", user}}}}});
    }
    // The step the walkthrough comes back on, as after a relaunch there.
    virtual QString startStep() const { return QStringLiteral("tryMessage"); }
    void SetUp() override
    {
        EndToEndTest::SetUp();
        if (HasFatalFailure())
            return;
        Defaults defaults(Defaults::defaultFilePath());
        defaults.set(QStringLiteral("onboarding.relaunchNote"),
                     QJsonObject{{"run", "full"}, {"step", startStep()}, {"userRequested", "1"}, {"translation", "0"}});
        ASSERT_TRUE(defaults.flush());
    }
    // The name of the first shown text of the application that starts with `prefix`, as a screen
    // reader reads it ("" when none shows).
    QString shownText(const QString& prefix) const
    {
        return output(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(VQ_ATSPI_READER), QStringLiteral("text"), prefix}, desktop.environment())
            .trimmed();
    }
    QString activePid() const
    {
        return output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid")},
                      desktop.environment())
            .trimmed();
    }
};

TEST_F(PracticeRunsTest, ATakeOnTheFirstPracticeStepLandsInTheWalkthroughAndNotInTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(desktop.startApp());
    ASSERT_TRUE(appLogHas("Starting the walkthrough (run: <private>, userRequested: true)", 30000))
        << appLog().toStdString();
    ASSERT_TRUE(appLogHas("Event tap installed on its own thread")) << appLog().toStdString();
    const QString pid = QString::number(desktop.app().processId());
    ASSERT_TRUE(waitUntil([&] { return activePid() == pid; }, 30000)) << "the walkthrough's window is not in front";
    ASSERT_EQ(shownText(kTranscript), QString()) << "the step's field shows a take before any was dictated";

    take(3000);
    ASSERT_TRUE(appLogHas("practice take heard on tryMessage", 30000)) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return shownText(kTranscript) == kTranscript; }, 15000))
        << "the step's field does not show the take";
    EXPECT_TRUE(waitUntil([&] { return historyHasText(kTranscript); }, 10000)) << "the take was not filed";
    EXPECT_EQ(requestsTo(desktop, kTranscribe), 1);
    EXPECT_TRUE(failedEntries().isEmpty());
    const QList<QJsonObject> entries = historyEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_FALSE(entries[0].contains(QStringLiteral("appId"))) << "a practice take names no application";

    // The walkthrough kept the window; mousepad, brought back, holds nothing: a key typed there
    // now, after whatever reached it before, is all it holds.
    EXPECT_EQ(activePid(), pid);
    ASSERT_TRUE(editor.focus());
    ASSERT_EQ(xdotool({QStringLiteral("type"), QStringLiteral("z")}), 0);
    EXPECT_TRUE(waitUntil([&] { return !editor.text().isEmpty(); }, 10000)) << "mousepad never got the key";
    EXPECT_EQ(editor.text(), QStringLiteral("z")) << "the practice take reached the editor";
}

// The same, on the coach's step: its take is read by the fake coach, whose tip shows on the card;
// Continue leads to the level step, which asks the service for the person's scores.
class CoachPracticeRunsTest : public PracticeRunsTest {
protected:
    QString startStep() const override { return QStringLiteral("meetCoach"); }
};

TEST_F(CoachPracticeRunsTest, TheCoachsTipShowsOnItsCardAndTheLevelStepAsksForTheScores)
{
    ASSERT_NO_FATAL_FAILURE(desktop.startApp());
    ASSERT_TRUE(appLogHas("Starting the walkthrough (run: <private>, userRequested: true)", 30000))
        << appLog().toStdString();
    ASSERT_TRUE(appLogHas("Event tap installed on its own thread")) << appLog().toStdString();
    const QString pid = QString::number(desktop.app().processId());
    ASSERT_TRUE(waitUntil([&] { return activePid() == pid; }, 30000)) << "the walkthrough's window is not in front";
    const QString headline = QStringLiteral("A warmer opening");
    ASSERT_EQ(shownText(headline), QString()) << "a tip shows before any take";

    take(3000);
    ASSERT_TRUE(appLogHas("practice take heard on meetCoach", 30000)) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return shownText(headline) == headline; }, 20000))
        << "the coach's tip does not show on the card\n"
        << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return historyHasText(kTranscript); }, 10000)) << "the take was not filed";

    // Return presses the step's Continue: the level step asks for the scores and shows the band.
    ASSERT_EQ(activePid(), pid);
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("Return")}), 0);
    EXPECT_TRUE(appLogHas("Level estimate arrived on attempt 1", 20000)) << appLog().toStdString();
    EXPECT_GE(requestsTo(desktop, "/api/v1/scores"), 1);
}

} // namespace
