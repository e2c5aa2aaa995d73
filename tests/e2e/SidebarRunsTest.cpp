// The main window's sidebar on the real binary, signed in against the fake service: opened by
// its "open" link, the sidebar lists the fake's habits, and its Dictionary, Style and Transforms
// rows, pressed through their accessible action as a screen reader presses them, each bring their
// page, read back over AT-SPI by an independent reader; the Transforms page's Polish card opens its
// try-it sheet, whose try sends the polish sample to the fake.
#include "SignedInWindowTest.h"

#include <QJsonObject>

#include <optional>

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

    ASSERT_TRUE(pressRow(QStringLiteral("Transforms")));
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Your transforms")); }, 30000))
        << "the transforms page never came";
    EXPECT_TRUE(waitUntil([&] { return !shows(QStringLiteral("Style guide")); }, 30000)) << "the style page stayed";
    EXPECT_FALSE(shows(QStringLiteral("Added by you")));
    EXPECT_TRUE(shows(QStringLiteral("Filler words"))) << "the sidebar stays";
}

TEST_F(SidebarRunsTest, ThePolishCardOpensItsSheetWhoseTrySendsThePolishSample)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    ASSERT_TRUE(pressRow(QStringLiteral("Transforms"))) << appLog().toStdString();

    // The card is named by its title, and pressed as a screen reader presses it.
    ASSERT_TRUE(pressRow(QStringLiteral("Polish"))) << "no Polish card";
    const QString sample = QStringLiteral("hey so about the deck i added some slides but im not sure if they go with "
                                          "your part. maybe we should remove the market thing?");
    ASSERT_TRUE(waitUntil([&] { return reader(QStringLiteral("text"), sample.left(40)) == sample; }, 30000))
        << "the sheet never showed the polish sample";

    ASSERT_TRUE(pressRow(QStringLiteral("See it in action")));
    const auto sent = [&]() -> std::optional<QJsonObject> {
        for (const QJsonObject& r : desktop.requests())
            if (r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/transform"))
                return r.value(QStringLiteral("json")).toObject();
        return std::nullopt;
    };
    ASSERT_TRUE(waitUntil([&] { return sent().has_value(); }, 30000)) << "the try never reached the service";
    EXPECT_EQ(sent()->value(QStringLiteral("text")).toString(), sample) << "the text on the sheet, verbatim";
    EXPECT_EQ(sent()->value(QStringLiteral("kind")).toString(), QStringLiteral("polish"));
    // The fake answers in capitals: the rewrite shows under the sample.
    EXPECT_TRUE(waitUntil([&] { return shows(sample.toUpper().left(30)); }, 30000)) << "the answer never showed";

    ASSERT_TRUE(pressRow(QStringLiteral("Close")));
    EXPECT_TRUE(waitUntil([&] { return !shows(sample.left(40)); }, 30000)) << "the sheet stayed";
}

} // namespace
