// The main window's sidebar on the real binary, signed in against the fake service: opened by
// its "open" link, the sidebar lists the fake's habits, and its Dictionary, Style and Transforms
// rows, pressed through their accessible action as a screen reader presses them, each bring their
// page, read back over AT-SPI by an independent reader.
#include "WindowReader.h"

#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

class SidebarRunsTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(desktop.startBus());
        ASSERT_NO_FATAL_FAILURE(desktop.startKeyring());
        ASSERT_NO_FATAL_FAILURE(desktop.startService());
        ASSERT_NO_FATAL_FAILURE(desktop.startTray());
        AppDesktop::setAccessibility(true);
        ASSERT_NO_FATAL_FAILURE(desktop.storeSession(QStringLiteral("test-token"), QStringLiteral("fake-user-1")));
        ASSERT_NO_FATAL_FAILURE(desktop.startApp());
    }
    void TearDown() override
    {
        EXPECT_TRUE(desktop.quitApp()) << appLog().toStdString();
        X11Test::TearDown();
    }

    bool shows(const QString& textPrefix) { return window.shows(textPrefix); }
    bool pressRow(const QString& title) { return window.press(title); }
    int sidebarLoads() const
    {
        int n = 0;
        for (const QJsonObject& r : desktop.requests())
            n += r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/learning/sidebar");
        return n;
    }

    AppDesktop desktop;
    WindowReader window{desktop};
};

TEST_F(SidebarRunsTest, TheSidebarListsTheHabitsAndItsRowsBringTheirPages)
{
    ASSERT_TRUE(window.openWindow()) << "the window never showed its sidebar\n" << appLog().toStdString();
    EXPECT_GE(sidebarLoads(), 1) << "the sidebar's summary was never asked for";
    EXPECT_TRUE(waitUntil([&] { return window.hasButton(QStringLiteral("Filler words")); }, 30000))
        << "the fake's habit is not in the sidebar";
    EXPECT_TRUE(shows(QStringLiteral("Run-ons"))) << "the fixed habit shows by its short label";

    ASSERT_TRUE(pressRow(QStringLiteral("Dictionary")));
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Added by you")); }, 30000))
        << "the dictionary page never came";

    ASSERT_TRUE(pressRow(QStringLiteral("Style")));
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Style guide")); }, 30000)) << "the style page never came";
    EXPECT_TRUE(waitUntil([&] { return !shows(QStringLiteral("Added by you")); }, 30000))
        << "the dictionary page stayed";

    // The transforms tab still shows its placeholder page, whose texts carry no control: the
    // style page's going is what a reader sees change.
    ASSERT_TRUE(pressRow(QStringLiteral("Transforms")));
    EXPECT_TRUE(waitUntil([&] { return !shows(QStringLiteral("Style guide")); }, 30000)) << "the style page stayed";
    EXPECT_FALSE(shows(QStringLiteral("Added by you")));
    EXPECT_TRUE(shows(QStringLiteral("Filler words"))) << "the sidebar stays";
}

} // namespace
