/*
 * Checks how a dictation's metadata is gathered and then written into request headers. The fake
 * workspace supplies the front application and window titles, and the fixture's fixed clock
 * supplies the hour. now() takes the application from the workspace, while retrying() starts from
 * a stored id; both yield an id, an hour and a style category. apply() then turns such a value
 * into headers, leaving out an id it does not accept.
 */
#include "audio/DictationMeta.h"

#include "fakes/FakeWorkspace.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::appWith;
using Overrides = QMap<QString, StyleCategory>;

class DictationMetaTest : public test::ClockTest {
protected:
    // The wall clock stands at 14:35, which is where the localHour of 14 in the tests below comes
    // from.
    DictationMetaTest() { clock->setWallClock(QDateTime(QDate(2026, 3, 2), QTime(14, 35))); }
    test::FakeWorkspace workspace;
};

TEST_F(DictationMetaTest, HeadersCarryAPlausibleIdAndAlwaysTheHour)
{
    struct Case {
        std::optional<QString> appId;
        QByteArray header; // empty: no X-App-Id
    };
    const Case cases[] = {
        {QStringLiteral("org.gnome.TextEditor"), "org.gnome.TextEditor"},
        {QStringLiteral("Google-chrome"), "Google-chrome"},
        {QStringLiteral("app_1+beta"), "app_1+beta"},
        {std::nullopt, {}},
        {QString(), {}},
        {QStringLiteral("evil\r\nX-Injected: 1"), {}},
        {QStringLiteral("Editor – notes"), {}}, // spaces and a dash that is not "-"
        {QStringLiteral("a/b"), {}},
        {QString(300, QLatin1Char('a')), {}},
    };
    // A refused id drops only its own header: the hour is still sent, as plain "9" without a
    // leading zero.
    for (const Case& c : cases) {
        ServiceRequest request;
        DictationMeta{c.appId, 9, StyleCategory::work}.apply(request);
        EXPECT_EQ(request.header("X-App-Id"), c.header) << c.appId.value_or(QStringLiteral("(none)")).toStdString();
        EXPECT_EQ(request.header("X-Local-Hour"), "9");
    }
}

TEST_F(DictationMetaTest, ReadsTheFrontApplicationAndItsCategory)
{
    workspace.front = appWith({QStringLiteral("slack"), QStringLiteral("Slack")});
    const DictationMeta meta = DictationMeta::now(workspace, true, {});
    EXPECT_EQ(meta.appId, QStringLiteral("slack"));
    EXPECT_EQ(meta.localHour, 14);
    EXPECT_EQ(meta.styleCategory, StyleCategory::work);

    workspace.front.reset();
    const DictationMeta none = DictationMeta::now(workspace, true, {});
    EXPECT_EQ(none.appId, std::nullopt);
    EXPECT_EQ(none.styleCategory, StyleCategory::other);
}

TEST_F(DictationMetaTest, FormattingOffReadsNoTitle)
{
    // The 4 ties the application to its entry in titles, so "Inbox - Gmail" can turn a browser
    // into email.
    workspace.front = appWith({QStringLiteral("firefox-esr")}, 4);
    workspace.titles = {{4, QStringLiteral("Inbox - Gmail")}};

    EXPECT_EQ(DictationMeta::now(workspace, true, {}).styleCategory, StyleCategory::email);
    EXPECT_EQ(workspace.titleReads, 1);
    EXPECT_EQ(DictationMeta::now(workspace, false, {}).styleCategory, StyleCategory::other);
    // The count is still 1, so the call with formatting off never asked for the title.
    EXPECT_EQ(workspace.titleReads, 1);
}

TEST_F(DictationMetaTest, RetryingUsesTheStoredIdWithoutATitle)
{
    const Overrides overrides{{QStringLiteral("org.example.Editor"), StyleCategory::email}};
    const DictationMeta meta = DictationMeta::retrying(QStringLiteral("org.example.Editor"), overrides);
    EXPECT_EQ(meta.appId, QStringLiteral("org.example.Editor"));
    EXPECT_EQ(meta.localHour, 14);
    EXPECT_EQ(meta.styleCategory, StyleCategory::email);
    // A browser id alone says nothing about the page, so without a title the category stays other.
    EXPECT_EQ(DictationMeta::retrying(QStringLiteral("com.google.Chrome"), {}).styleCategory, StyleCategory::other);
    EXPECT_EQ(DictationMeta::retrying(std::nullopt, {}).styleCategory, StyleCategory::other);
}

} // namespace
} // namespace vq
