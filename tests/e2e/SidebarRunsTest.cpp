// The main window's sidebar on the real binary, signed in against the fake service: opened by
// its "open" link, the sidebar lists the fake's habits, and its Dictionary, Style and Transforms
// rows, pressed through their accessible action as a screen reader presses them, each bring their
// page, read back over AT-SPI by an independent reader.
#include "SignedInWindowTest.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

class SidebarRunsTest : public SignedInWindowTest {
protected:
    bool shows(const QString& textPrefix) { return !reader(QStringLiteral("text"), textPrefix).isEmpty(); }
    int sidebarLoads() const
    {
        int n = 0;
        for (const QJsonObject& r : desktop.requests())
            n += r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/learning/sidebar");
        return n;
    }
};

TEST_F(SidebarRunsTest, TheSidebarListsTheHabitsAndItsRowsBringTheirPages)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());

    ASSERT_TRUE(
        waitUntil([&] { return !reader(QStringLiteral("press"), QStringLiteral("Dictionary")).isEmpty(); }, 60000))
        << "the window never showed its sidebar\n"
        << appLog().toStdString();
    EXPECT_GE(sidebarLoads(), 1) << "the sidebar's summary was never asked for";
    EXPECT_TRUE(
        waitUntil([&] { return !reader(QStringLiteral("press"), QStringLiteral("Filler words")).isEmpty(); }, 30000))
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
