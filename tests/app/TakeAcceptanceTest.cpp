// The real binary records takes: on a virtual display with the accessibility bus on (on a session
// bus of the test's own), a private sound server whose default microphone speaks, a keyring
// holding a session and the fake service
// answering for the account. Holding right Ctrl records a take and hands its recording on, a
// re-press soon after a release is taken for a phantom release, and Escape cancels a take
// without reaching the application in front.
#include "platform/linux/AppDesktop.h"

#include <QRegularExpression>
#include <QTest>

using namespace vq::test;

namespace {

QByteArray logFile() { return appLog(); }
bool logHas(const char* text, int ms = 15000) { return appLogHas(text, ms); }

// The seconds of the last recording handed off, from the delivery's log line.
double lastHandedOffSeconds()
{
    static const QRegularExpression line(QStringLiteral("recording handed off: \\d+ bytes of WAV \\(([0-9.]+) s\\)"));
    double seconds = -1;
    auto it = line.globalMatch(QString::fromUtf8(logFile()));
    while (it.hasNext())
        seconds = it.next().captured(1).toDouble();
    return seconds;
}

class TakeAcceptanceTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(qEnvironmentVariableIsSet("PULSE_SERVER")) << "the case's sound server did not start";
        ASSERT_NO_FATAL_FAILURE(desktop.startBus());
        ASSERT_NO_FATAL_FAILURE(desktop.startKeyring());
        ASSERT_NO_FATAL_FAILURE(desktop.startService());
        ASSERT_NO_FATAL_FAILURE(desktop.storeSession(QStringLiteral("test-token"), QStringLiteral("fake-user-1")));
        ASSERT_NO_FATAL_FAILURE(AppDesktop::setAccessibility(true));
    }
    void TearDown() override
    {
        EXPECT_TRUE(desktop.quitApp()) << "the application did not end cleanly on SIGTERM";
        X11Test::TearDown();
    }
    void startApp() { ASSERT_NO_FATAL_FAILURE(desktop.startApp()); }
    static void key(const char* step, const char* name) { xdotool({QLatin1String(step), QLatin1String(name)}); }
    // The dictate key let go and pressed again `seconds` later.
    static void releaseAndPressAgain(const char* seconds)
    {
        xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R"), QStringLiteral("sleep"), QLatin1String(seconds),
                 QStringLiteral("keydown"), QStringLiteral("Control_R")});
    }

    AppDesktop desktop;
};

TEST_F(TakeAcceptanceTest, HoldingRightCtrlRecordsATakeAndARePressSoonAfterIsAPhantomRelease)
{
    startApp();
    key("keydown", "Control_R");
    ASSERT_TRUE(logHas("take started \xe2\x80\x94 hold")) << logFile().toStdString();
    QTest::qWait(3000);
    // Pressed again 0.3 s after the take ended: the release was a phantom one, and the grace
    // is on for this key from now on. One xdotool run sends both, so the gap between them is
    // xdotool's own and not a loaded machine's start of another process.
    releaseAndPressAgain("0.3");
    ASSERT_TRUE(logHas("finishing take (dictate key released) \xe2\x80\x94 was hold")) << logFile().toStdString();
    ASSERT_TRUE(logHas("recording handed off: ")) << logFile().toStdString();
    const double seconds = lastHandedOffSeconds();
    EXPECT_GT(seconds, 2.5) << logFile().toStdString();
    EXPECT_LT(seconds, 3.6);
    EXPECT_TRUE(logHas("release grace on for mod-62")) << logFile().toStdString();
    EXPECT_TRUE(logFile().contains("phantom release after the take ended: dictate key back down "));
    ASSERT_TRUE(waitUntil([] { return logFile().count("take started \xe2\x80\x94 hold") == 2; }, 15000));
    QTest::qWait(1000);
    releaseAndPressAgain("0.2"); // within the grace: the take goes on
    EXPECT_TRUE(logHas("\xe2\x80\x94 the take continues")) << logFile().toStdString();
    EXPECT_TRUE(logFile().contains("phantom release: dictate key back down "));
    QTest::qWait(500);
    key("keyup", "Control_R");
    EXPECT_TRUE(waitUntil([] { return logFile().count("recording handed off: ") == 2; }, 15000));
    EXPECT_EQ(logFile().count("take started \xe2\x80\x94 hold"), 2) << "one take across the phantom release";
}

TEST_F(TakeAcceptanceTest, EscapeCancelsATakeAndOnlyATake)
{
    Witness witness;
    ASSERT_TRUE(witness.isReady());
    startApp();
    key("keydown", "Control_R");
    ASSERT_TRUE(logHas("take started \xe2\x80\x94 hold")) << logFile().toStdString();
    QTest::qWait(500);
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(logHas("cancelling take (Escape)")) << logFile().toStdString();
    key("keyup", "Control_R");
    EXPECT_TRUE(witness.settle());
    EXPECT_FALSE(witness.saw(QStringLiteral("press Escape"))) << witness.lines().join('\n').toStdString();
    EXPECT_FALSE(logFile().contains("recording handed off: ")) << "a cancelled take is never handed on";

    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(witness.waitFor(QStringLiteral("press Escape"))) << "outside a take Escape belongs to the application";
}

} // namespace
