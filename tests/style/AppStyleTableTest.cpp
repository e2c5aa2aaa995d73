/*
 * Checks how an application's identities, its window title and the person's overrides settle its
 * style category, and when the workspace is asked for a title or an installed id. The category
 * rule runs as a list of cases through one parameterised test. The other tests look at the table
 * itself or fill a FakeWorkspace with titles and installed ids, and one of them also counts the
 * title reads.
 */
#include "style/AppStyleTable.h"

#include "fakes/FakeWorkspace.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::appWith;
using Overrides = QMap<QString, StyleCategory>;
const QString kChrome = QStringLiteral("com.google.Chrome");

struct CategoryCase {
    // Added to the failure message, since the generated test name carries just the number of the
    // case.
    const char* name;
    QStringList identities;
    // None means that no title is known. A title may be given for an application of any kind, but
    // it counts only for a browser.
    std::optional<QString> title;
    Overrides overrides;
    StyleCategory expected;
};

class AppStyleCategory : public ::testing::TestWithParam<CategoryCase> { };

TEST_P(AppStyleCategory, FollowsOverridesThenTableThenBrowserTitle)
{
    const CategoryCase& c = GetParam();
    // Everything the rule needs is passed in, so neither a workspace nor stored settings take
    // part.
    EXPECT_EQ(AppStyleTable::category(c.identities, c.title, c.overrides), c.expected) << c.name;
}

// An empty literal stays in the list as an empty string: ids({""}) has one element, which is what
// sets the case of an empty identity apart from the case of no identity.
QStringList ids(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* id : list)
        out << QString::fromLatin1(id);
    return out;
}

// Where a title names two applications, the table's order decides and not the order of the words:
// "Outlook and WhatsApp" gives personal, as WhatsApp has the earlier row. An override is matched
// through the whole row, so one stored under Signal's bundle id reaches an application known as
// "org.signal.Signal" and "signal". It also settles a browser before its title is looked at:
// Firefox overridden to work stays work on a Gmail page. An application of no row can still be
// overridden by any of its identities, here the second, "Editor".
INSTANTIATE_TEST_SUITE_P(
    Rule, AppStyleCategory,
    ::testing::Values(
        CategoryCase{"no identity, whatever the title and overrides",
                     {},
                     QStringLiteral("Gmail"),
                     Overrides{{QString(), StyleCategory::work}},
                     StyleCategory::other},
        CategoryCase{"an empty identity counts as none", ids({""}), std::nullopt, {}, StyleCategory::other},
        CategoryCase{"table row", ids({"com.apple.mail"}), std::nullopt, {}, StyleCategory::email},
        CategoryCase{"override wins over the table", ids({"com.apple.mail"}), std::nullopt,
                     Overrides{{QStringLiteral("com.apple.mail"), StyleCategory::personal}}, StyleCategory::personal},
        CategoryCase{
            "both Teams ids are work (1)", ids({"com.microsoft.teams"}), std::nullopt, {}, StyleCategory::work},
        CategoryCase{
            "both Teams ids are work (2)", ids({"com.microsoft.teams2"}), std::nullopt, {}, StyleCategory::work},
        CategoryCase{"browser title names Gmail in lower case",
                     ids({"com.google.Chrome"}),
                     QStringLiteral("Inbox - gmail - Chrome"),
                     {},
                     StyleCategory::email},
        CategoryCase{"the earlier row wins when a title names two",
                     ids({"com.google.Chrome"}),
                     QStringLiteral("Outlook and WhatsApp"),
                     {},
                     StyleCategory::personal},
        CategoryCase{"browser without a title", ids({"com.google.Chrome"}), std::nullopt, {}, StyleCategory::other},
        CategoryCase{"a row without a title match does not match titles",
                     ids({"com.google.Chrome"}),
                     QStringLiteral("Slack | general"),
                     {},
                     StyleCategory::other},
        CategoryCase{"overridden browser", ids({"org.mozilla.firefox"}), QStringLiteral("Gmail"),
                     Overrides{{QStringLiteral("org.mozilla.firefox"), StyleCategory::work}}, StyleCategory::work},
        CategoryCase{"a title given for a non-browser is ignored",
                     ids({"org.example.Editor"}),
                     QStringLiteral("Gmail"),
                     {},
                     StyleCategory::other},
        // Linux identities of the same applications and browsers.
        CategoryCase{"Slack by its desktop id", ids({"slack", "Slack"}), std::nullopt, {}, StyleCategory::work},
        CategoryCase{"Slack by its window class alone", ids({"Slack"}), std::nullopt, {}, StyleCategory::work},
        CategoryCase{
            "Thunderbird's Flatpak id", ids({"org.mozilla.Thunderbird"}), std::nullopt, {}, StyleCategory::email},
        CategoryCase{"Debian's Firefox reads titles",
                     ids({"firefox-esr", "firefox-esr", "Navigator"}),
                     QStringLiteral("Inbox (3) - Gmail — Mozilla Firefox"),
                     {},
                     StyleCategory::email},
        CategoryCase{"Chromium reads titles",
                     ids({"chromium", "Chromium"}),
                     QStringLiteral("WhatsApp Web"),
                     {},
                     StyleCategory::personal},
        CategoryCase{"a synced override of the bundle id holds for the Linux app", ids({"org.signal.Signal", "signal"}),
                     std::nullopt,
                     Overrides{{QStringLiteral("org.whispersystems.signal-desktop"), StyleCategory::work}},
                     StyleCategory::work},
        CategoryCase{"an override of the Linux id holds too", ids({"slack"}), std::nullopt,
                     Overrides{{QStringLiteral("slack"), StyleCategory::personal}}, StyleCategory::personal},
        CategoryCase{"a synced browser override holds for Debian's Firefox", ids({"firefox-esr"}),
                     QStringLiteral("Gmail"), Overrides{{QStringLiteral("org.mozilla.firefox"), StyleCategory::work}},
                     StyleCategory::work},
        CategoryCase{"an unknown app's own override", ids({"org.example.Editor", "Editor"}), std::nullopt,
                     Overrides{{QStringLiteral("Editor"), StyleCategory::email}}, StyleCategory::email}));

TEST(AppStyleTable, TableShapeAndIdentities)
{
    const auto& apps = AppStyleTable::apps();
    // Fatal, so that front() is not called on an empty table. Adding or removing a row means
    // changing this number.
    ASSERT_EQ(apps.size(), 28u);
    // The first row has the first say when a title matches more than one, so moving it would
    // change categories.
    EXPECT_EQ(apps.front().name, QStringLiteral("WhatsApp"));
    // The name must be that of a row: the iterator is dereferenced at once, and there is no row at
    // end().
    const auto row = [&](const char* name) {
        return *std::find_if(apps.begin(), apps.end(),
                             [&](const KnownApp& a) { return a.name == QLatin1String(name); });
    };
    // This row's id is simply its name, so an id from the table need not look like a bundle or
    // desktop id.
    EXPECT_EQ(row("Gmail").id(), QStringLiteral("Gmail"));
    // The row's first id is the one reported, and "com.microsoft.teams2" stands before
    // "com.microsoft.teams".
    EXPECT_EQ(row("Teams").id(), QStringLiteral("com.microsoft.teams2"));
    // Two rows may share a colour, so a colour can't be used to tell rows apart.
    EXPECT_EQ(row("Webex").color, row("WeChat").color);
    // The bundle ids still come first: they are the identity synced settings use.
    EXPECT_EQ(row("Slack").id(), QStringLiteral("com.tinyspeck.slackmacgap"));
}

TEST(AppStyleTable, FrontWindowTitleIsReadOnlyForBrowsersNotOverridden)
{
    test::FakeWorkspace workspace;
    // The numbers 7 and 8 tie each application to its title in the workspace below.
    const RunningApp firefox = appWith(ids({"firefox-esr"}), 7);
    const RunningApp editor = appWith(ids({"org.example.Editor"}), 8);
    workspace.titles = {{7, QStringLiteral("Gmail")}, {8, QStringLiteral("notes.txt")}};

    // Debian's id is enough to be known as a browser. This is the single read that the counter may
    // show.
    EXPECT_EQ(AppStyleTable::frontWindowTitle(workspace, firefox, {}), QStringLiteral("Gmail"));
    EXPECT_EQ(workspace.titleReads, 1);

    // Three reasons not to ask: the application is no browser, there is no front application, or
    // the browser is overridden. The editor does have a title in the workspace, so getting none
    // shows that it was not fetched. The override is stored under another id of Firefox than the
    // one running.
    EXPECT_EQ(AppStyleTable::frontWindowTitle(workspace, editor, {}), std::nullopt);
    EXPECT_EQ(AppStyleTable::frontWindowTitle(workspace, std::nullopt, {}), std::nullopt);
    EXPECT_EQ(AppStyleTable::frontWindowTitle(workspace, firefox,
                                              Overrides{{QStringLiteral("org.mozilla.firefox"), StyleCategory::work}}),
              std::nullopt);
    EXPECT_EQ(workspace.titleReads, 1) << "no title is read where it cannot decide";
}

TEST(AppStyleTable, InstalledIdTriesTheRowsIdsInOrder)
{
    test::FakeWorkspace workspace;
    const auto& apps = AppStyleTable::apps();
    // The references point into apps, which stays in scope for the whole test.
    const KnownApp& teams = *std::find_if(apps.begin(), apps.end(),
                                          [](const KnownApp& a) { return a.name == "Teams"; });
    const KnownApp& gmail = *std::find_if(apps.begin(), apps.end(),
                                          [](const KnownApp& a) { return a.name == "Gmail"; });
    const KnownApp& slack = *std::find_if(apps.begin(), apps.end(),
                                          [](const KnownApp& a) { return a.name == "Slack"; });

    EXPECT_EQ(AppStyleTable::installedId(workspace, teams), std::nullopt);
    workspace.installed = {QStringLiteral("com.microsoft.teams")};
    EXPECT_EQ(AppStyleTable::installedId(workspace, teams), QStringLiteral("com.microsoft.teams"));
    // Both ids are installed now. The answer changes to the one that comes first in the row,
    // although the other was installed before it.
    workspace.installed << QStringLiteral("com.microsoft.teams2");
    EXPECT_EQ(AppStyleTable::installedId(workspace, teams), QStringLiteral("com.microsoft.teams2"));
    EXPECT_EQ(AppStyleTable::installedId(workspace, gmail), std::nullopt);
    // Replaces the installed ids, leaving only a Linux id. Slack's bundle id comes first in the
    // row and isn't installed, so the search has to go on past it.
    workspace.installed = {QStringLiteral("slack")};
    EXPECT_EQ(AppStyleTable::installedId(workspace, slack), QStringLiteral("slack"));
}

} // namespace
} // namespace vq
