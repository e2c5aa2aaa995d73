// The sidebar's rules: what a habit row shows (label, disc letter and colour, count and trend),
// when the habit groups show, the person's name and initial at the foot, and where its rows lead.
#include "window/SidebarModel.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "navigation/WindowSettings.h"
#include "window/MainWindowModel.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The id is made from the label, so entries with different labels get different ids.
LearningSidebarPayload::Working working(QString label, std::optional<QString> shortLabel, qint64 thisWeek,
                                        qint64 lastWeek)
{
    return {QStringLiteral("w-") + label, QStringLiteral("fluency"), label, shortLabel, thisWeek, lastWeek};
}

// The trend compares the two weeks, but its text carries last week's count and not the difference:
// 2 after 5 reads "↓ 5" and 7 after 5 reads "↑ 5". Equal weeks show the bare arrow, and a last
// week of 0 gives no trend at all, even with 3 this week.
TEST(SidebarHabitTest, AWorkingRowShowsItsShortLabelDiscAndTrend)
{
    const struct {
        QString label;
        // Absent and empty differ: without a short label the full one is shown, while an empty one
        // replaces it. "Ignored" with an empty short label therefore shows no text and the dot on
        // its disc.
        std::optional<QString> shortLabel;
        qint64 thisWeek, lastWeek;
        // The glyph is the first letter of the label shown, in lower case, "ü" for "Über-long".
        // The count is written as the locale groups digits, so the row with 12345 asks QLocale for
        // its expected text.
        QString shown, glyph, count;
        SidebarHabit::Trend trend;
        QString trendText;
    } cases[] = {
        {"Filler words", std::nullopt, 3, 0, "Filler words", "f", "3", SidebarHabit::Trend::none, ""},
        {"Filler words", QStringLiteral("Fillers"), 2, 5, "Fillers", "f", "2", SidebarHabit::Trend::fewer, "↓ 5"},
        {"Hedging", std::nullopt, 5, 5, "Hedging", "h", "5", SidebarHabit::Trend::same, "→"},
        {"Über-long", std::nullopt, 7, 5, "Über-long", "ü", "7", SidebarHabit::Trend::more, "↑ 5"},
        {"", QStringLiteral(""), 1, 0, "", "·", "1", SidebarHabit::Trend::none, ""},
        {"Ignored", QStringLiteral(""), 1, 0, "", "·", "1", SidebarHabit::Trend::none, ""},
        {"Long run", std::nullopt, 12345, 0, "Long run", "l", QLocale().toString(qint64(12345)),
         SidebarHabit::Trend::none, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        // The inner call is the helper above; the outer one turns that payload entry into a row.
        const SidebarHabit row = SidebarHabit::working(working(c.label, c.shortLabel, c.thisWeek, c.lastWeek), 0);
        EXPECT_EQ(row.label, c.shown);
        EXPECT_EQ(row.glyph, c.glyph);
        EXPECT_EQ(row.count, c.count);
        EXPECT_EQ(row.trend, c.trend);
        EXPECT_EQ(row.trendText, c.trendText);
        EXPECT_FALSE(row.fixed);
        // The tip names both counts in every row, also where the trend is none and its text is
        // empty.
        EXPECT_EQ(row.trendTip,
                  localized(QStringLiteral("frame.sidebar.habit.trend %lld %lld"), {c.thisWeek, c.lastWeek}));
    }
    // A letter made of several code points stays whole on the disc.
    EXPECT_EQ(SidebarHabit::glyphOf(QStringLiteral("E\u0301tude")), QStringLiteral("e\u0301"));
}

class SidebarModelTest : public ::testing::Test {
protected:
    SidebarModelTest()
    {
        SidebarModel::Links links;
        // Records the tab and passes it on to the window model, so a test can check both that the
        // link was called and where the window ended up.
        links.showTab = [this](MainTab tab) {
            shown << tab;
            window.setTab(tab);
        };
        // Collects the addresses in place of opening a browser.
        links.openPage = [this](const QUrl& url) { opened << url; };
        links.privacyUrl = QUrl(QStringLiteral("https://example.test/privacy"));
        links.termsUrl = QUrl(QStringLiteral("https://example.test/terms"));
        // The walkthrough link is left unset, which the last test depends on.
        sidebar = std::make_unique<SidebarModel>(window, std::move(links));
    }

    // Each member down to sidebar is built on an earlier one, so this order must hold; sidebar is
    // destroyed before the window model it refers to.
    Defaults defaults;
    PreferenceStore preferences{defaults};
    WindowSettings windowSettings{preferences};
    MainWindowModel window{windowSettings};
    std::unique_ptr<SidebarModel> sidebar;
    QList<MainTab> shown;
    QList<QUrl> opened;
};

TEST_F(SidebarModelTest, DiscColoursRepeatEveryThreeAndFixedRowsCountWeeksClean)
{
    LearningSidebarPayload payload;
    payload.belowThreshold = false;
    // Five entries, so the cycle of three is seen to start again: positions 3 and 4 get colours 0
    // and 1.
    for (int i = 0; i < 5; ++i)
        payload.workingOn << working(QString::number(i), std::nullopt, 1, 0);
    payload.fixed << LearningSidebarPayload::Fixed{
        QStringLiteral("f"), QStringLiteral("c"), QStringLiteral("Run-ons"), std::nullopt, 3, std::nullopt};
    sidebar->setPayload(payload);
    QList<int> dots;
    for (const SidebarHabit& h : sidebar->working()->habits())
        dots << h.dot;
    EXPECT_EQ(dots, (QList<int>{0, 1, 2, 0, 1}));
    ASSERT_EQ(sidebar->fixed()->habits().size(), 1);
    const SidebarHabit& fixed = sidebar->fixed()->habits().first();
    EXPECT_TRUE(fixed.fixed);
    EXPECT_EQ(fixed.glyph, QStringLiteral("r"));
    // For a fixed habit the count is a phrase holding the 3 weeks, not a bare number, and there is
    // no tip, as there are no two weeks to compare.
    EXPECT_EQ(fixed.count, localized("frame.sidebar.weeksClean %lld", 3));
    EXPECT_EQ(fixed.trendTip, QString());
}

TEST_F(SidebarModelTest, HabitsShowOnlyAboveTheThresholdWithAtLeastOneHabit)
{
    // One payload is changed a step at a time, so each result has a single cause. By the last step
    // it still lists the fixed habit, and only the threshold flag hides it.
    LearningSidebarPayload payload = LearningSidebarPayload::empty();
    sidebar->setPayload(payload);
    EXPECT_FALSE(sidebar->showsHabits()) << "the empty summary";
    payload.belowThreshold = false;
    sidebar->setPayload(payload);
    EXPECT_FALSE(sidebar->showsHabits()) << "above the threshold with no habits";
    payload.fixed << LearningSidebarPayload::Fixed{QStringLiteral("f"), {}, QStringLiteral("L"), {}, 1, {}};
    sidebar->setPayload(payload);
    EXPECT_TRUE(sidebar->showsHabits()) << "fixed habits alone";
    payload.belowThreshold = true;
    sidebar->setPayload(payload);
    EXPECT_FALSE(sidebar->showsHabits()) << "below the threshold, whatever it lists";
}

TEST_F(SidebarModelTest, ThePersonsNameIsTheFirstWordOfTheDisplayNameThenUsernameThenEmail)
{
    const auto user = [](std::optional<QString> display, std::optional<QString> username,
                         std::optional<QString> email) {
        SessionUser u;
        u.id = QStringLiteral("u1");
        u.displayName = display;
        u.username = username;
        u.email = email;
        return std::optional<SessionUser>(u);
    };
    // "  ada   lovelace " gives "ada", and a display name of spaces counts as missing, so "quill"
    // is used. A username that is present but empty is taken as it is: the last row ends with an
    // empty name and initial, not the signed-in text that stands in when all three are absent.
    const struct {
        std::optional<SessionUser> user;
        QString name, initial;
    } cases[] = {
        {std::nullopt, localized("window.status.signedOut"), ""},
        {user(QStringLiteral("  ada   lovelace "), QStringLiteral("al"), {}), "ada", "A"},
        {user(QStringLiteral("   "), QStringLiteral("quill"), {}), "quill", "Q"},
        {user({}, {}, QStringLiteral("x@example.test")), "x@example.test", "X"},
        {user({}, {}, {}), localized("settings.general.account.signedIn"),
         localized("settings.general.account.signedIn").left(1).toUpper()},
        {user({}, QStringLiteral(""), {}), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        sidebar->setUser(c.user);
        // Depends on there being a user at all, not on a name: the user without any name still
        // counts as signed in.
        EXPECT_EQ(sidebar->signedIn(), c.user.has_value());
        EXPECT_EQ(sidebar->userName(), c.name);
        EXPECT_EQ(sidebar->userInitial(), c.initial);
    }
}

TEST_F(SidebarModelTest, RowsLeadToTheirTabsTheAllHabitsLinkToTheCoachsHabitsAndTheHelpPagesToTheBrowser)
{
    sidebar->showTab(QStringLiteral("dictionary"));
    // An unknown name does not reach the link, so the list below holds one tab.
    sidebar->showTab(QStringLiteral("nonsense"));
    EXPECT_EQ(shown, (QList<MainTab>{MainTab::dictionary}));

    // Takes two steps: the coach's inner tab is set on the window model, and the main tab goes
    // through the showTab link.
    sidebar->showAllHabits();
    EXPECT_EQ(window.coachTab(), CoachTab::habits);
    EXPECT_EQ(shown.last(), MainTab::coach);

    sidebar->openPrivacy();
    sidebar->openTerms();
    EXPECT_EQ(opened,
              (QList<QUrl>{QUrl(QStringLiteral("https://example.test/privacy")),
                           QUrl(QStringLiteral("https://example.test/terms"))}));
    EXPECT_FALSE(sidebar->hasWalkthrough()) << "no walkthrough link: no menu item";
    sidebar->beginWalkthrough(); // harmless without one
}

} // namespace
