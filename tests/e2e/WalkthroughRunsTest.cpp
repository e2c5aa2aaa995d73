// The walkthrough on the real binary: an account that has not finished onboarding opens on it,
// an independent reader (atspi-press.py) finds its Continue by name, xdotool walks it to the end
// with the pointer, Return and the skip link, the fake service sees one completion, and the home
// page then shows the first door.
#include "SignedInWindowTest.h"
#include "WindowReader.h"

#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"
#include "style/StyleSettings.h"
#include "support/TestSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace vq;
using namespace vq::test;

namespace {

const char* kComplete = "/api/v1/onboarding/complete";

class WalkthroughRunsTest : public SignedInWindowTest {
protected:
    // The fake's one user has consented but not finished onboarding.
    void prepare() override
    {
        const QJsonObject user{{"id", "fake-user-1"},
                               {"email", "person@example.com"},
                               {"displayName", "Fake Person"},
                               {"onboardingCompleted", false},
                               {"aiConsent", QJsonObject{{"version", 1}, {"grantedAt", "2026-01-01T00:00:00Z"}}}};
        const QJsonArray routes{
            QJsonObject{{"method", "GET"}, {"path", "/api/v1/me"}, {"json", QJsonObject{{"user", user}}}}};
        const QString script = desktop.peerPath(QStringLiteral("not-onboarded.json"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"routes", routes}}).toJson());
        file.close();
        desktop.restartService({QStringLiteral("--script"), script});
    }
    int completions() const
    {
        int n = 0;
        for (const QJsonObject& r : desktop.requests())
            n += r.value("method").toString() == QLatin1String("POST") &&
                r.value("path").toString() == QLatin1String(kComplete);
        return n;
    }
};

TEST_F(WalkthroughRunsTest, AnAccountNotOnboardedIsWalkedThroughToTheEndAndCompletesOnce)
{
    ASSERT_TRUE(appLogHas("Starting the walkthrough (run: <private>, userRequested: false)", 30000))
        << appLog().toStdString();
    // The setting-up pause moves on by itself to the first step with a Continue.
    ASSERT_TRUE(
        waitUntil([&] { return !reader(QStringLiteral("press"), QStringLiteral("Continue")).isEmpty(); }, 30000))
        << "no Continue was read on the walkthrough\n"
        << appLog().toStdString();
    EXPECT_TRUE(reader(QStringLiteral("press"), QStringLiteral("Close")).isEmpty())
        << "a run begun by itself has no close button";

    ASSERT_TRUE(WindowReader(desktop).walkToTheEnd()) << appLog().toStdString();
    ASSERT_TRUE(appLogHas("Handed the window back", 15000)) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return completions() >= 1; }, 15000)) << "the fake never saw the completion";
    EXPECT_TRUE(waitUntil([&] { return reader(QStringLiteral("press"), QStringLiteral("Continue")).isEmpty(); }, 15000))
        << "the walkthrough is gone";

    // The home page shows the first door, read and closed as a screen reader does.
    const QString doorTitle = QStringLiteral("Where will you dictate first?");
    EXPECT_TRUE(waitUntil([&] { return reader(QStringLiteral("text"), doorTitle) == doorTitle; }, 15000))
        << "no first door was read\n"
        << appLog().toStdString();
    EXPECT_TRUE(pressRow(QStringLiteral("I\u2019ll look around first"), 15000));
    EXPECT_TRUE(waitUntil([&] { return reader(QStringLiteral("text"), doorTitle).isEmpty(); }, 15000))
        << "the first door stayed";
    // A second completion would have reached the fake by now, the home page read and answered
    // after the walkthrough went.
    EXPECT_EQ(completions(), 1);
}

// The question steps on the real binary, pressed as a screen reader presses: the coach card
// reaches the preferences file the moment it is pressed, and the languages' Continue stores the
// answer and makes it the dictation languages.
TEST_F(WalkthroughRunsTest, TheQuestionStepsStoreTheirAnswersWhenGiven)
{
    // The preferences file as the next launch would read it.
    struct Stored {
        Defaults defaults{Defaults::defaultFilePath()};
        test::TestSettings settings{defaults, test::TestSettings::Scope::own};
        test::TestSettings* operator->() { return &settings; }
    };
    const auto stored = [] { return std::make_unique<Stored>(); };
    ASSERT_TRUE(pressRow(QStringLiteral("Speaking coach"))) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return !(*stored())->coach().coaching(); }, 10000))
        << "coaching.enabled was not stored";

    // Translation asks for the languages next.
    ASSERT_TRUE(pressRow(QStringLiteral("Translation")));
    ASSERT_TRUE(pressRow(QStringLiteral("Continue")));
    // The languages step's Continue without a pick: English alone is the answer and the
    // dictation languages.
    ASSERT_TRUE(waitUntil([&] { return !reader(QStringLiteral("press"), QStringLiteral("Back")).isEmpty(); }, 30000));
    ASSERT_TRUE(pressRow(QStringLiteral("Continue")));
    const QStringList answer{QStringLiteral("en")};
    EXPECT_TRUE(waitUntil([&] { return (*stored())->onboarding().onboardingProfile().languages == answer; }, 10000))
        << "the languages answer was not stored";
    EXPECT_EQ((*stored())->style().preferredLanguages(), answer);
}

// The real binary with the accessibility bus off: no screen reader sees the window, so Return
// walks the walkthrough to the permissions step, whose Continue turns the bus on (read with
// gdbus); the walkthrough's window is then the active one.
class WalkthroughBusOffTest : public WalkthroughRunsTest {
protected:
    void prepare() override
    {
        WalkthroughRunsTest::prepare();
        ASSERT_NO_FATAL_FAILURE(AppDesktop::setAccessibility(false));
    }
    bool busOn() const
    {
        return output(QStringLiteral("gdbus"),
                      {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                       QStringLiteral("org.a11y.Bus"), QStringLiteral("--object-path"), QStringLiteral("/org/a11y/bus"),
                       QStringLiteral("--method"), QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                       QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled")},
                      desktop.environment())
            .contains(QLatin1String("true"));
    }
    QString activePid() const
    {
        return output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid")},
                      desktop.environment())
            .trimmed();
    }
};

TEST_F(WalkthroughBusOffTest, ContinueOnThePermissionsStepTurnsTheAccessibilityBusOn)
{
    ASSERT_TRUE(appLogHas("Starting the walkthrough (run: <private>, userRequested: false)", 30000))
        << appLog().toStdString();
    ASSERT_FALSE(busOn());
    const QString pid = QString::number(desktop.app().processId());
    ASSERT_TRUE(waitUntil([&] { return activePid() == pid; }, 30000)) << "the walkthrough's window is not in front";
    bool on = false;
    // Return walks on a step at a time, at a person's pace at most; the bus turns on at the
    // permissions step.
    for (int i = 0; i < 60 && !on; ++i) {
        ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("Return")}), 0);
        on = waitUntil([&] { return busOn(); }, 500);
    }
    ASSERT_TRUE(on) << "Continue never turned the accessibility bus on\n" << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return activePid() == pid; }, 10000)) << "the walkthrough's window is not in front";
}

// The application relaunched itself while the walkthrough stood on the key step: the note it
// left brings the run back on that step (its key cap shows the dictate key), and the note is
// taken.
class WalkthroughRelaunchTest : public WalkthroughRunsTest {
protected:
    void prepare() override
    {
        WalkthroughRunsTest::prepare();
        Defaults defaults(Defaults::defaultFilePath());
        defaults.set(QStringLiteral("onboarding.relaunchNote"),
                     QJsonObject{{"run", "full"}, {"step", "key"}, {"userRequested", "1"}, {"translation", "0"}});
        ASSERT_TRUE(defaults.flush());
    }
};

TEST_F(WalkthroughRelaunchTest, ARelaunchMidRunResumesOnTheNotedStep)
{
    ASSERT_TRUE(appLogHas("Starting the walkthrough (run: <private>, userRequested: true)", 30000))
        << appLog().toStdString();
    EXPECT_TRUE(
        waitUntil([&] { return !reader(QStringLiteral("press"), QStringLiteral("Right Ctrl")).isEmpty(); }, 30000))
        << "the run did not come back on the key step\n"
        << appLog().toStdString();
    EXPECT_FALSE(reader(QStringLiteral("press"), QStringLiteral("Close")).isEmpty())
        << "a run the person asked for offers its close button";
    EXPECT_FALSE(Defaults(Defaults::defaultFilePath()).contains(QStringLiteral("onboarding.relaunchNote")));

    // Holding the dictate key presses the cap and starts no take; letting go releases it.
    const auto cap = [&] { return reader(QStringLiteral("pressed"), QStringLiteral("Right Ctrl")); };
    ASSERT_EQ(cap(), u"up");
    ASSERT_EQ(xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")}), 0);
    EXPECT_TRUE(waitUntil([&] { return cap() == u"pressed"; }, 10000)) << appLog().toStdString();
    const int traced = int(appLog().count("hotkey t="));
    ASSERT_EQ(xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")}), 0);
    EXPECT_TRUE(waitUntil([&] { return cap() == u"up"; }, 10000));
    // The log holds the tap's line of the release, written after whatever the press started.
    EXPECT_TRUE(waitUntil([&] { return appLog().count("hotkey t=") > traced; }, 10000)) << appLog().toStdString();
    EXPECT_FALSE(appLog().contains("take started")) << appLog().toStdString();
    EXPECT_FALSE(desktop.serviceSaw(QStringLiteral("/api/v1/transcribe"))) << "the fake saw a transcription";
}

} // namespace
