/*
 * Drives the Style page's model and its guide through the calls a page would make, then checks
 * where the effect ends up: in the current tab, in the cards and chips, or in the stored data. The
 * settings, the window model and the catalogue are shared between the fixture and StyleModel, so a
 * test can change a setting directly and see the page follow. The guide works on picks of its own:
 * it is opened, started and taken through four questions, and its picks reach the settings when it
 * is accepted at the end.
 */
#include "AppFixture.h"
#include "core/Defaults.h"
#include "navigation/WindowSettings.h"
#include "platform/AppCatalog.h"
#include "style/FormattingLevel.h"
#include "style/StyleCardText.h"
#include "style/StyleModel.h"
#include "style/StylePeople.h"
#include "style/StyleSettings.h"
#include "style/StyleTab.h"
#include "support/TestSettings.h"
#include "window/MainWindowModel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vq;

namespace {

class StylePageTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the catalogue exists before these entries are
    // written and still has to find them.
    StylePageTest()
    {
        // Installed: Slack (a featured work application), Signal (featured personal) and two
        // applications of no row.
        apps.entry(QStringLiteral("slack"), QStringLiteral("Slack"));
        apps.entry(QStringLiteral("signal-desktop"), QStringLiteral("Signal"));
        apps.entry(QStringLiteral("org.example.Zed"), QStringLiteral("Zed"));
        apps.entry(QStringLiteral("org.example.Atlas"), QStringLiteral("Atlas"));
    }

    // Created on first use and the same object from then on, so a test may prepare settings or the
    // user before the model exists.
    StyleModel& style()
    {
        if (!m_style) {
            StyleModel::Links links;
            links.user = [this] { return user; };
            links.bringUp = [this] { ++broughtUp; };
            links.showStylePage = [this] { ++shownStylePage; };
            m_style = std::make_unique<StyleModel>(settings.style(), model, *catalog, links);
        }
        return *m_style;
    }
    // Reads the chips the way the page does, by switching tabs, and leaves the model on that
    // category. A test that goes on to act on another category has to set the tab again.
    QList<AppChipEntry> chips(StyleCategory category)
    {
        model.setStyleTab(StyleTab::category(category));
        return style().chips()->entries();
    }
    // Writes to the settings directly, without the chooser. Inserting replaces an earlier category
    // for the same id, so an application belongs to one category at a time.
    void assign(const QString& id, StyleCategory category)
    {
        auto map = settings.style().styleApps();
        map.insert(id, category);
        settings.style().setStyleApps(map);
    }
    // Reads the stored bytes and not what the settings report, so a pick that the page wouldn't
    // show can still be seen. With nothing stored the object is empty.
    QJsonObject storedPicks() const
    {
        return QJsonDocument::fromJson(defaults.data(QStringLiteral("style.picks")).value_or(QByteArray())).object();
    }
    static QStringList names(const QList<AppChipEntry>& entries)
    {
        QStringList list;
        // The star marks an entry of the person's own, so one list of strings can check both order
        // and ownership.
        for (const AppChipEntry& e : entries)
            list << e.name + (e.own ? QStringLiteral("*") : QString());
        return list;
    }

    // Comes first so that the environment already names the temporary folder when the catalogue
    // below is made, and is put back only after everything else is gone.
    test::AppFixture apps;
    std::shared_ptr<AppCatalog> catalog = makeAppCatalog();
    Defaults defaults;
    // Members are built in the order they are declared: settings needs defaults, and model needs
    // settings.
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    MainWindowModel model{settings.window()};
    std::optional<SessionUser> user;
    int broughtUp = 0;
    int shownStylePage = 0;
    // Last, so that it is destroyed first: it was given the settings, the window model, the
    // catalogue and links that use the members above.
    std::unique_ptr<StyleModel> m_style;
};

TEST_F(StylePageTest, TheTabsAreTheFourCategoriesThenCleanupAndThePageOpensOnPersonal)
{
    EXPECT_EQ(style().tabs(), QStringList({"personal", "work", "email", "other", "cleanup"}));
    EXPECT_EQ(model.styleTabId(), QStringLiteral("personal"));
    model.setStyleTabId(QStringLiteral("cleanup"));
    EXPECT_TRUE(model.styleTab().isCleanup());
    model.setStyleTabId(QStringLiteral("nonsense"));
    EXPECT_TRUE(model.styleTab().isCleanup()) << "an unknown id changes nothing";
    EXPECT_FALSE(defaults.contains(QStringLiteral("style.tab"))) << "never stored";
}

TEST_F(StylePageTest, WithoutAssignmentsEachCategoryShowsItsFeaturedApplicationsInTableOrder)
{
    EXPECT_EQ(names(chips(StyleCategory::personal)), QStringList({"WhatsApp", "Telegram", "Messages", "WeChat"}));
    // Being installed doesn't decide what is featured: of these four only Slack is installed.
    EXPECT_EQ(names(chips(StyleCategory::work)), QStringList({"Slack", "Teams", "Linear", "Notion"}));
    EXPECT_EQ(names(chips(StyleCategory::email)), QStringList({"Mail", "Gmail", "Outlook"}));
    EXPECT_EQ(names(chips(StyleCategory::other)), QStringList({"Notes", "ChatGPT", "Claude"}));
    // The key and the application id are different things. The key identifies the chip and comes
    // from the table, while appId is the id the application is installed under and is absent when
    // it isn't.
    const QList<AppChipEntry> work = chips(StyleCategory::work);
    EXPECT_EQ(work[0].appId, QStringLiteral("slack")) << "installed: its icon";
    EXPECT_EQ(work[0].key, QStringLiteral("com.tinyspeck.slackmacgap")) << "keyed by the row's first id";
    EXPECT_FALSE(work[1].appId) << "not installed: a monogram";
}

TEST_F(StylePageTest, AssignedApplicationsMoveListOnceSortByIdAndComeBackWhenRemoved)
{
    // An installed featured work application assigned to email leaves work and ends email's row.
    assign(QStringLiteral("slack"), StyleCategory::email);
    EXPECT_FALSE(names(chips(StyleCategory::work)).contains(QStringLiteral("Slack")));
    const QList<AppChipEntry> email = chips(StyleCategory::email);
    // As the person's own entry it is keyed by the assigned id "slack" and no longer by the row's
    // first id, and it takes the shared colour for such entries.
    EXPECT_EQ(email.last(), (AppChipEntry{"slack", "Slack", QStringLiteral("slack"), AppChipEntries::kOwnColor, true}));

    // Assigned to its own category again, it is listed once, as the person's, after the rest.
    assign(QStringLiteral("slack"), StyleCategory::work);
    // Slack gives up its first place in the table's order and goes to the end, so the built-in
    // chip and the person's never show together.
    EXPECT_EQ(names(chips(StyleCategory::work)), QStringList({"Teams", "Linear", "Notion", "Slack*"}));
    EXPECT_FALSE(names(chips(StyleCategory::email)).contains(QStringLiteral("Slack*")));

    // Two added to one category follow their ids, whatever the order of adding.
    assign(QStringLiteral("org.example.Zed"), StyleCategory::other);
    assign(QStringLiteral("org.example.Atlas"), StyleCategory::other);
    // Zed was assigned first, but "org.example.Atlas" sorts before "org.example.Zed".
    EXPECT_EQ(names(chips(StyleCategory::other)), QStringList({"Notes", "ChatGPT", "Claude", "Atlas*", "Zed*"}));

    // Taking the person's chip out brings the built-in one back at its place, not removable.
    model.setStyleTab(StyleTab::category(StyleCategory::work));
    // Removing deletes the assignment and doesn't hide the application, which is why the featured
    // chip can return.
    style().removeApp(QStringLiteral("slack"));
    EXPECT_EQ(names(chips(StyleCategory::work)), QStringList({"Slack", "Teams", "Linear", "Notion"}));
    EXPECT_FALSE(settings.style().styleApps().contains(QStringLiteral("slack")));
}

TEST_F(StylePageTest, TheChooserAssignsEveryChosenInstalledApplicationToTheCategory)
{
    assign(QStringLiteral("org.example.Zed"), StyleCategory::work);
    model.setStyleTab(StyleTab::category(StyleCategory::email));
    style().prepareChooser();
    // Kept across the second prepareChooser() below, so preparing has to reset this model and not
    // replace it.
    AppChooserModel& chooser = *style().chooser();
    // The rows are Atlas, Signal, Slack and Zed, sorted by name, and the toggles below count on
    // these positions. Fatal, since they would otherwise point past the end.
    ASSERT_EQ(chooser.rowCount(), 4);
    EXPECT_EQ(chooser.data(chooser.index(0), AppChooserModel::NameRole).toString(), QStringLiteral("Atlas"));
    chooser.toggle(0); // Atlas
    chooser.toggle(3); // Zed
    chooser.toggle(1); // Signal, then not
    chooser.toggle(1);
    style().addChosenApps();
    // The fallback is a category other than the expected one, so a missing assignment can't pass
    // for email.
    EXPECT_EQ(settings.style().styleApps().value(QStringLiteral("org.example.Atlas"), StyleCategory::other),
              StyleCategory::email);
    EXPECT_EQ(settings.style().styleApps().value(QStringLiteral("org.example.Zed"), StyleCategory::other),
              StyleCategory::email)
        << "moved from work";
    // Toggled twice and so not chosen: adding must leave it without any assignment.
    EXPECT_FALSE(settings.style().styleApps().contains(QStringLiteral("signal-desktop")));
    EXPECT_EQ(style().addPrompt(), QStringLiteral("Add to Email"));

    // Cancelling (preparing again) chooses nothing.
    style().prepareChooser();
    EXPECT_EQ(chooser.chosenCount(), 0);
}

TEST_F(StylePageTest, TheSignerAndTheInitialFollowTheSignedInUser)
{
    auto person = [](std::optional<QString> display, std::optional<QString> username, std::optional<QString> email) {
        SessionUser u;
        u.id = QStringLiteral("u1");
        u.displayName = std::move(display);
        u.username = std::move(username);
        u.email = std::move(email);
        return std::optional<SessionUser>(u);
    };
    // The signer is the first word of the display name as written, or "Sam" without one. The
    // initial tries the display name, the user name and the e-mail in turn, ends at "Y" and is
    // always a capital. A name of spaces counts as missing, so "   " with the user name "bo" gives
    // "Sam" and "B".
    struct Case {
        const char* name;
        std::optional<SessionUser> user;
        QString signer, initial;
    } cases[] = {
        {"signed out", std::nullopt, "Sam", "Y"},
        {"two words", person("ana Maria", "am", "a@x.org"), "ana", "A"},
        {"a user name only", person(std::nullopt, "zoe_k", "z@x.org"), "Sam", "Z"},
        {"a display name of spaces", person("   ", "bo", std::nullopt), "Sam", "B"},
        {"an empty display name", person("", std::nullopt, std::nullopt), "Sam", "Y"},
        {"an e-mail only", person(std::nullopt, std::nullopt, "eve@x.org"), "Sam", "E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StylePeople::signer(c.user), c.signer) << c.name;
        EXPECT_EQ(StylePeople::initial(c.user), c.initial) << c.name;
    }
}

TEST_F(StylePageTest, TheHighlightMarksEachWordsFirstOccurrenceOnly)
{
    using StyleCardText::Span;
    const QString text = QStringLiteral("Hey hey, hey there! Hey.");
    // The capital "Hey" at 0 doesn't match, so "hey" is marked at 4 and its second occurrence at 9
    // is left alone; "there" starts at 13. The empty mark adds no span.
    EXPECT_EQ(StyleCardText::highlights(text, {"hey", "missing", "there", ""}), (QList<Span>{{4, 3}, {13, 5}}))
        << "case-sensitive, first occurrence, a missing mark skipped";
    // Positions refer to the plain text, where "<" is one character. In the escaped text it takes
    // four, so marks placed after escaping would shift.
    EXPECT_EQ(StyleCardText::richText(QStringLiteral("a <b> & a"), {"a"}, QStringLiteral("#F6DFA0")),
              QStringLiteral("<span style=\"background-color:#F6DFA0\">a</span> &lt;b&gt; &amp; a"));
    EXPECT_EQ(StyleCardText::richText(QStringLiteral("<i>x</i>"), {}, QStringLiteral("#F6DFA0")),
              QStringLiteral("&lt;i&gt;x&lt;/i&gt;"))
        << "a name in the sample is text, never markup";
}

TEST_F(StylePageTest, AChoiceTheCategoryDoesNotAllowShowsItsDefaultAndAClickRewritesThePicks)
{
    // Neither pick is allowed for its category, yet both can be decoded and stored. The limit is
    // applied when the cards are shown.
    settings.style().setStyles(
        WritingStyles::fromJson(QJsonObject{{"work", "very-casual"}, {"personal", "as-spoken"}}).value());
    model.setStyleTab(StyleTab::category(StyleCategory::work));
    // The same card model serves all categories: this reference is read again after the tab has
    // moved to email.
    StyleCardModel& cards = *style().categoryCards();
    ASSERT_EQ(cards.count(), 3);
    QStringList keys, selected;
    for (const StyleCardItem& card : cards.cards()) {
        keys << card.key;
        if (card.selected)
            selected << card.key;
        EXPECT_TRUE(card.marks.isEmpty()) << "the page's cards never highlight";
    }
    EXPECT_EQ(keys, QStringList({"formal", "casual", "excited"}));
    EXPECT_EQ(selected, QStringList({"formal"}));

    // Only the current category's pick is rewritten. The one for personal is kept although that
    // category doesn't allow it.
    style().pickStyle(QStringLiteral("excited"));
    EXPECT_EQ(storedPicks().value("work").toString(), QStringLiteral("excited"));
    EXPECT_EQ(storedPicks().value("personal").toString(), QStringLiteral("as-spoken")) << "others kept as stored";
    EXPECT_TRUE(cards.cards()[2].selected);

    // A style the category doesn't offer is ignored, so the earlier pick stands. The same style is
    // offered for email below.
    style().pickStyle(QStringLiteral("as-spoken"));
    EXPECT_EQ(storedPicks().value("work").toString(), QStringLiteral("excited")) << "not allowed for work";

    model.setStyleTab(StyleTab::category(StyleCategory::email));
    EXPECT_EQ(cards.cards()[2].key, QStringLiteral("as-spoken"));
}

TEST_F(StylePageTest, CleanupListsWhatEachLevelDoesAndOffShowsTheNoticeOnEveryCategory)
{
    const struct {
        FormattingLevel level;
        int items;
        const char* third;
    } levels[] = {{FormattingLevel::off, 3, "style.cleanup.does.noTranslate"},
                  {FormattingLevel::light, 5, "style.cleanup.does.punctuation"},
                  {FormattingLevel::medium, 6, "style.cleanup.does.phrasing"},
                  {FormattingLevel::high, 6, "style.cleanup.does.shortest"}};
    for (const auto& l : levels) {
        EXPECT_EQ(l.level.doesKeys().size(), l.items) << toWire(l.level).toStdString();
        // Compares the letters of the keys, whereas the comparison of whole lists below compares
        // the pointers in them. For that one, both levels have to give the same key pointers.
        EXPECT_STREQ(l.level.doesKeys()[2], l.third) << toWire(l.level).toStdString();
    }
    QList<const char*> medium = FormattingLevel(FormattingLevel::medium).doesKeys();
    QList<const char*> high = FormattingLevel(FormattingLevel::high).doesKeys();
    medium.removeAt(2);
    high.removeAt(2);
    EXPECT_EQ(medium, high) << "medium and high differ only in their third item";

    model.setStyleTab(StyleTab::cleanup());
    EXPECT_EQ(style().does().size(), 5) << "light by default";
    // The cards follow the order of the levels, so index 1 is light.
    EXPECT_TRUE(style().cleanupCards()->cards()[1].selected);
    style().pickLevel(QStringLiteral("high"));
    // Despite the key's name the stored value is the level's wire string and not a switch.
    EXPECT_EQ(defaults.string(QStringLiteral("formatting.enabled")), QStringLiteral("high"));
    EXPECT_EQ(style().doesCaption(), QStringLiteral("What High does"));

    style().pickLevel(QStringLiteral("off"));
    // The level is one setting for all categories, so the notice must show whichever of them is
    // open.
    for (StyleCategory c : StyleCategory::allCases()) {
        model.setStyleTab(StyleTab::category(c));
        EXPECT_TRUE(style().cleanupOff()) << toWire(c).toStdString();
    }
    style().showCleanup();
    EXPECT_TRUE(model.styleTab().isCleanup()) << "the notice's button";
    style().pickLevel(QStringLiteral("medium"));
    EXPECT_FALSE(style().cleanupOff());
}

TEST_F(StylePageTest, TheHeaderButtonBringsTheWindowUpAndOpensTheGuide)
{
    model.setStyleTab(StyleTab::category(StyleCategory::email));
    // Two effects through two routes: the window is raised by the link that the fixture counts,
    // and the guide is opened as an overlay of the window model.
    style().openGuide();
    EXPECT_EQ(broughtUp, 1);
    EXPECT_EQ(model.overlayName(), QStringLiteral("styleGuide"));
    EXPECT_EQ(model.styleTabId(), QStringLiteral("email")) << "the tab is left alone";
}

class StyleGuideTest : public StylePageTest {
protected:
    StyleGuide& guide() { return *style().guide(); }
    // A failed ASSERT leaves only this helper, so the calling test would still go on.
    void open()
    {
        style().openGuide();
        ASSERT_EQ(guide().page(), QStringLiteral("intro"));
    }
};

TEST_F(StyleGuideTest, ReturnStartsBackOnTheFirstQuestionReturnsAndNextOnTheFourthFinishes)
{
    open();
    // The effect of accept() depends on the page: it starts the guide from the intro, moves on
    // from a question and finishes after the fourth.
    guide().accept();
    EXPECT_EQ(guide().step(), 0);
    EXPECT_EQ(guide().categoryId(), QStringLiteral("personal"));
    EXPECT_TRUE(guide().reached(0));
    EXPECT_FALSE(guide().reached(1));
    guide().back();
    EXPECT_EQ(guide().page(), QStringLiteral("intro"));
    guide().start();
    // Nothing is picked on the way, so a question can be accepted with the style it opened on.
    for (const char* category : {"personal", "work", "email", "other"}) {
        EXPECT_EQ(guide().categoryId(), QLatin1String(category));
        EXPECT_EQ(guide().cards()->count(), 3);
        guide().accept();
    }
    EXPECT_EQ(guide().page(), QStringLiteral("finished"));
    EXPECT_EQ(guide().cards()->count(), 0);
}

TEST_F(StyleGuideTest, QuestionsOpenOnTheStoredStylesAndTheirCardsCarryMarks)
{
    settings.style().setStyles(
        WritingStyles::fromJson(QJsonObject{{"personal", "as-spoken"}, {"work", "excited"}}).value());
    open();
    guide().start();
    EXPECT_TRUE(guide().cards()->cards()[1].selected) << "not allowed for personal: its default, casual";
    // One marked card is enough here, in contrast to the page's own cards, which carry no marks.
    bool anyMarks = false;
    for (const StyleCardItem& card : guide().cards()->cards())
        anyMarks = anyMarks || !card.marks.isEmpty();
    EXPECT_TRUE(anyMarks);
    guide().next();
    EXPECT_TRUE(guide().cards()->cards()[2].selected) << "work: excited";
    EXPECT_EQ(guide().featured()->count(), 4);
}

TEST_F(StyleGuideTest, ClosingEscapeAndTheScrimLeaveThePicksAlone)
{
    settings.style().setStyles(WritingStyles{});
    // The raw bytes are kept, so closing may not even rewrite the picks with equal values. If
    // nothing is stored, both sides read as empty.
    const QByteArray before = defaults.data(QStringLiteral("style.picks")).value_or(QByteArray());
    for (int way = 0; way < 2; ++way) {
        open();
        guide().start();
        guide().pick(QStringLiteral("formal"));
        // The pick shows in the guide at once, while the checks below find the stored picks
        // unchanged.
        EXPECT_TRUE(guide().cards()->cards()[0].selected);
        if (way == 0)
            model.closeOverlay(); // the close button
        else
            model.dismissOverlay(); // Escape and the scrim
        EXPECT_FALSE(model.overlay());
        EXPECT_EQ(defaults.data(QStringLiteral("style.picks")).value_or(QByteArray()), before);
        EXPECT_EQ(settings.style().styles(), WritingStyles{});
    }
    open();
    guide().start();
    // Both rounds picked "formal", at index 0. The default for personal, "casual" at index 1,
    // shows that neither pick lived on in the guide.
    EXPECT_TRUE(guide().cards()->cards()[1].selected) << "a new opening starts from the stored styles";
}

TEST_F(StyleGuideTest, DoneWritesThePicksClosesAndShowsThePersonalTab)
{
    // Starts away from the personal tab, so the change of tab at the end can be seen.
    model.setStyleTab(StyleTab::cleanup());
    open();
    guide().start();
    // Personal gets "very-casual", work is passed over, email gets "as-spoken" and other is passed
    // over. The fourth next() leads to the finished page, where accept() writes the picks.
    guide().pick(QStringLiteral("very-casual"));
    guide().next();
    guide().next();
    guide().pick(QStringLiteral("as-spoken"));
    guide().next();
    guide().next();
    guide().accept();
    // All four categories are written, also the two passed over, which get the style their
    // question opened on.
    EXPECT_EQ(
        storedPicks(),
        (QJsonObject{{"personal", "very-casual"}, {"work", "formal"}, {"email", "as-spoken"}, {"other", "formal"}}));
    EXPECT_FALSE(model.overlay());
    EXPECT_EQ(model.styleTabId(), QStringLiteral("personal"));
    EXPECT_EQ(shownStylePage, 1);
}

} // namespace
