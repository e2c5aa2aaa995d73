// The sidebar drawn for real (offscreen, Qt Quick's software renderer): its rows in order, the
// selection following the tab and the habit page, the collapsed form, the habit groups from a
// learning summary, rows pressed as a screen reader presses them, and its pictures for a person
// to look at (VQ_SCREENSHOT_DIR).
#include "account/SignInGate.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "kit/FrameTokens.h"
#include "onboarding/Onboarding.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/SidebarModel.h"
#include "window/TitleBarModel.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include "support/MainWindowParts.h"

#include <gtest/gtest.h>

// The module's plugin is imported once for the whole program, in MainViewQmlTest.cpp.

using namespace vq;

namespace {

// No short label is given, so the rows show the full label and tests can compare against it
// directly.
LearningSidebarPayload::Working working(const char* id, const char* label, qint64 thisWeek, qint64 lastWeek)
{
    return {QLatin1String(id), QStringLiteral("fluency"), QLatin1String(label), std::nullopt, thisWeek, lastWeek};
}

LearningSidebarPayload::Fixed fixedHabit(const char* id, const char* label, qint64 weeks)
{
    return {QLatin1String(id), QStringLiteral("clarity"), QLatin1String(label), std::nullopt, weeks, std::nullopt};
}

// Four habits worked on (the discs' colours come round again) and two fixed ones.
LearningSidebarPayload fullSummary()
{
    LearningSidebarPayload payload;
    // Must be false: below the threshold the sidebar hides the groups, whatever the lists hold.
    payload.belowThreshold = false;
    payload.coachedWords = 1800;
    // The counts cover the four trends in turn: 2 after 5 is fewer, 5 after 5 the same, 7 after 5
    // more, and 3 after 0 has none. Tests rely on this order and on the ids, which become part of
    // the row names.
    payload.workingOn = {working("filler", "Filler words", 2, 5), working("hedging", "Hedging", 5, 5),
                         working("run-ons", "Run-on sentences", 7, 5), working("so", "Starting with so", 3, 0)};
    payload.fixed = {fixedHabit("like", "Saying like", 3), fixedHabit("uh", "Uh and um", 1)};
    return payload;
}

// Shows the main view in a real window for each test, around a sidebar model with one signed-in
// user. MainWindowParts supplies model, titleBar and gate. Tests change the models or press items,
// then read the items' geometry, properties and accessible names.
class SidebarViewTest : public ::testing::Test, protected test::MainWindowParts {
protected:
    SidebarViewTest()
    {
        SidebarModel::Links links;
        // Choosing a tab also has to end the habit page and close the overlay. Setting the tab
        // alone leaves both as they were, and the test that presses a tab row from a habit page
        // would find the page still open.
        links.showTab = [this](MainTab tab) {
            model.setTab(tab);
            model.setHabitId(std::nullopt);
            model.setOverlay(std::nullopt);
        };
        links.version = QStringLiteral("1.2.3");
        sidebar = std::make_unique<SidebarModel>(model, std::move(links));
        SessionUser user;
        user.id = QStringLiteral("u1");
        user.displayName = QStringLiteral("Ada Lovelace");
        sidebar->setUser(user);
        MainViewModels models{&model, &titleBar, nullptr, &gate, &onboarding};
        models.sidebar = sidebar.get();
        window = makeMainView(models);
        // An unchecked cast: it holds as long as makeMainView creates a QQuickView. The pointer
        // only borrows the window that the unique_ptr owns.
        view = static_cast<QQuickView*>(window.get());
        view->resize(1200, 780);
        view->show();
        // A constructor can't use the ASSERT macros, since they return from the function. A
        // failure here is recorded and the test body still runs, so the tests check the root
        // object themselves.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
    }

    // Items by name through the visual tree: a repeater's rows are not QObject children of it.
    static QQuickItem* find(QQuickItem* from, const QString& name)
    {
        // Lets lookups be chained: when an outer row is missing, the inner search gives null too.
        if (!from)
            return nullptr;
        // Depth first, and the first match wins; the starting item itself is not compared. Names
        // such as habitDisc and allHabitsLink occur more than once, so callers start from the row
        // or header they mean and not from the root.
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = find(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem* item(const QString& name) const { return find(view->rootObject(), name); }
    QQuickItem* row(const char* name) const { return item(QLatin1String(name)); }
    QRectF inScene(const QQuickItem* i) const { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); }
    // isVisible is already false when a parent is hidden, but an item squeezed to zero size still
    // reports true, hence the size checks. A null item counts as not shown, so a row that was
    // never created passes the negative checks.
    bool shows(const QQuickItem* i) const { return i && i->isVisible() && i->width() > 0 && i->height() > 0; }
    void click(const QQuickItem* i)
    {
        // The test mouse takes window positions, so the item's centre is first mapped to the
        // scene, which fills the window.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inScene(i).center().toPoint());
    }
    // Presses a control as a screen reader does: its accessible press action.
    void pressAccessibly(QQuickItem* i)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(i);
        // A failed ASSERT leaves only this helper. The test goes on, and its next check on the
        // model then fails as well.
        ASSERT_TRUE(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QString accessibleName(QQuickItem* i) const
    {
        // The item must be one that accessibility knows about, because the interface is used
        // directly.
        return QAccessible::queryAccessibleInterface(i)->text(QAccessible::Name);
    }
    // Call this after a change that moves or resizes the sidebar and before measuring or aiming
    // the mouse.
    void settle()
    {
        const QQuickItem* panel = row("sidebarPanel");
        // The width may reach its target some time after the model changes, so both sides are read
        // again until they agree. Item positions depend on that width, which is why the wait for
        // layout comes second.
        QTRY_COMPARE(panel->width(), panel->parentItem()->property("sidebarWidth").toReal());
        ASSERT_TRUE(QQuickTest::qWaitForPolish(view)); // the layout follows on the next polish
    }
    void screenshot(const QString& state)
    {
        // Without this the picture could catch the panel on its way between two widths.
        settle();
        // Has to be a string literal set when the tests are compiled, because QStringLiteral
        // accepts nothing else.
        const QString dir = QStringLiteral(VQ_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        const QImage image = view->grabWindow();
        ASSERT_FALSE(image.isNull());
        // The state "wide" gives sidebar-wide-light.png; a later run writes over the same file.
        const QString file = dir + QStringLiteral("/sidebar-") + state + QStringLiteral("-light.png");
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }
    QList<QQuickItem*> tabRows() const
    {
        // The list has five entries in the expected order even when a row is missing; that entry
        // is null, so the index still matches the tab.
        QList<QQuickItem*> rows;
        for (const char* tab : {"home", "coach", "dictionary", "style", "transforms"})
            rows << item(QStringLiteral("navRow-") + QLatin1String(tab));
        return rows;
    }

    // The window is declared after the models it draws, so it is destroyed first and its items
    // don't outlive what they are bound to. The models in the base class go last.
    Onboarding onboarding;
    std::unique_ptr<SidebarModel> sidebar;
    std::unique_ptr<QWindow> window;
    QQuickView* view = nullptr;
};

TEST_F(SidebarViewTest, TabRowsComeInOrderNamedByTheirTitlesAndTheSelectionFollowsTheTabAndHabitPage)
{
    ASSERT_NE(view->rootObject(), nullptr);
    const QList<QQuickItem*> rows = tabRows();
    const QStringList tabs{"home", "coach", "dictionary", "style", "transforms"};
    // Walks down the sidebar, carrying the bottom edge of the item above. Half a unit of slack
    // lets rows touch, or overlap by a rounding error, without failing.
    qreal lastY = inScene(row("sidebarMark")).bottom();
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(tabs.at(i).toStdString());
        ASSERT_NE(rows.at(i), nullptr);
        ASSERT_TRUE(shows(rows.at(i))) << rows.at(i)->isVisible() << " " << rows.at(i)->width() << "x"
                                       << rows.at(i)->height();
        EXPECT_GT(inScene(rows.at(i)).top(), lastY - 0.5);
        lastY = inScene(rows.at(i)).bottom();
        EXPECT_EQ(accessibleName(rows.at(i)), model.tabTitle(tabs.at(i)));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(rows.at(i))->role(), QAccessible::Button);
        EXPECT_EQ(rows.at(i)->property("selected").toBool(), i == 0);
    }
    EXPECT_GT(inScene(row("feedbackRow")).top(), lastY);
    EXPECT_GT(inScene(row("helpMenuRow")).top(), inScene(row("feedbackRow")).bottom() - 0.5);
    EXPECT_GT(inScene(row("userRow")).top(), inScene(row("helpMenuRow")).bottom() - 0.5);
    // The first word of the display name "Ada Lovelace".
    EXPECT_EQ(accessibleName(row("userRow")), QStringLiteral("Ada"));
    EXPECT_EQ(row("brandName")->property("text").toString(), QStringLiteral("Voxquill"));

    click(rows.at(2));
    EXPECT_EQ(model.tab(), MainTab::dictionary);
    EXPECT_TRUE(rows.at(2)->property("selected").toBool());
    EXPECT_FALSE(rows.at(0)->property("selected").toBool());

    // A habit page: its row is selected, no tab row is, the coach's neither.
    sidebar->setPayload(fullSummary());
    // The coach tab is set underneath on purpose: the habit page has to take the selection away
    // from a tab that would otherwise have it.
    model.setTab(MainTab::coach);
    model.setHabitId(QStringLiteral("hedging"));
    for (QQuickItem* r : rows)
        EXPECT_FALSE(r->property("selected").toBool());
    EXPECT_TRUE(row("habitRow-hedging")->property("selected").toBool());
    EXPECT_FALSE(row("habitRow-filler")->property("selected").toBool());

    // Pressed as a screen reader presses it, a tab row leaves the habit page.
    pressAccessibly(rows.at(4));
    EXPECT_EQ(model.tab(), MainTab::transforms);
    EXPECT_EQ(model.habitId(), std::nullopt);
    EXPECT_TRUE(rows.at(4)->property("selected").toBool());
    // A fixed habit this time, so both groups are seen to lead to their habit pages.
    pressAccessibly(row("habitRow-like"));
    EXPECT_EQ(model.habitId(), QStringLiteral("like"));
    pressAccessibly(row("feedbackRow"));
    EXPECT_EQ(model.overlay(), WindowOverlay::feedback());
    model.closeOverlay();
    // The same overlay as the settings, but opened at the account section.
    pressAccessibly(row("userRow"));
    EXPECT_EQ(model.overlay(), WindowOverlay::settings());
    EXPECT_EQ(model.settingsSection(), SettingsSection::account);
}

TEST_F(SidebarViewTest, TheHabitSectionShowsTheSummarysGroupsDiscsTrendsAndOneAllHabitsLink)
{
    ASSERT_NE(view->rootObject(), nullptr);
    EXPECT_TRUE(shows(row("belowThresholdNote"))) << "before the summary loads";
    // Taken before a payload is set, so the picture shows the note in place of the groups.
    screenshot(QStringLiteral("wide"));

    sidebar->setPayload(fullSummary());
    // The column lays its new rows out before the next frame.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return inScene(row("habitRow-uh")).top() > inScene(row("navRow-transforms")).bottom(); }));
    EXPECT_FALSE(shows(row("belowThresholdNote")));
    // The habits worked on come first and then the fixed ones, each group in the order the payload
    // lists it.
    const QStringList order{"filler", "hedging", "run-ons", "so", "like", "uh"};
    qreal lastY = inScene(row("navRow-transforms")).bottom();
    for (const QString& id : order) {
        QQuickItem* habit = item(QStringLiteral("habitRow-") + id);
        ASSERT_TRUE(shows(habit)) << id.toStdString();
        EXPECT_GT(inScene(habit).top(), lastY - 0.5) << id.toStdString();
        lastY = inScene(habit).bottom();
    }
    EXPECT_GT(inScene(row("fixedHeader")).top(), inScene(row("habitRow-so")).bottom() - 0.5);
    EXPECT_EQ(accessibleName(row("habitRow-run-ons")), QStringLiteral("Run-on sentences"));

    // The discs: poppy, accent, bark, then poppy again; fixed habits their own.
    const auto disc = [this](const char* id) {
        // Looks inside the one row, as each habit row has a disc of this name.
        return find(row(id), QStringLiteral("habitDisc"))->property("color").value<QColor>();
    };
    EXPECT_EQ(disc("habitRow-filler"), FrameTokens::poppy());
    EXPECT_EQ(disc("habitRow-hedging"), FrameTokens::accent());
    EXPECT_EQ(disc("habitRow-run-ons"), FrameTokens::bark());
    EXPECT_EQ(disc("habitRow-so"), FrameTokens::poppy());
    EXPECT_EQ(disc("habitRow-like"), FrameTokens::fixedDot());

    // Trends: fewer in the accent, the same faint, more in bark, none without last week.
    const auto trend = [this](const char* id) { return find(row(id), QStringLiteral("habitTrend")); };
    // The 5 is last week's count; this week's is 2.
    EXPECT_EQ(trend("habitRow-filler")->property("text").toString(), QStringLiteral("↓ 5"));
    EXPECT_EQ(trend("habitRow-filler")->property("color").value<QColor>(), FrameTokens::accent());
    EXPECT_EQ(trend("habitRow-hedging")->property("text").toString(), QStringLiteral("→"));
    EXPECT_EQ(trend("habitRow-hedging")->property("color").value<QColor>(), FrameTokens::faint());
    EXPECT_EQ(trend("habitRow-run-ons")->property("text").toString(), QStringLiteral("↑ 5"));
    EXPECT_EQ(trend("habitRow-run-ons")->property("color").value<QColor>(), FrameTokens::bark());
    // The item is there but hidden, so it is found first and then asked whether it is visible.
    EXPECT_FALSE(trend("habitRow-so")->isVisible());

    // One link, on the working header.
    const auto link = [this](const char* header) { return find(row(header), QStringLiteral("allHabitsLink")); };
    // Both headers contain a link of the same name and only one may show, so each is looked up
    // within its own header.
    EXPECT_TRUE(link("workingHeader")->isVisible());
    EXPECT_FALSE(link("fixedHeader")->isVisible());
    screenshot(QStringLiteral("habits"));

    // Starts on the home tab, so both values below must come from this press: the main tab through
    // the showTab link, the inner one from the sidebar model.
    pressAccessibly(link("workingHeader"));
    EXPECT_EQ(model.tab(), MainTab::coach);
    EXPECT_EQ(model.coachTab(), CoachTab::habits);

    // Fixed habits alone: the link moves to their header.
    LearningSidebarPayload onlyFixed = fullSummary();
    // Emptying one list at a time shows what the link depends on. With no habits worked on, that
    // header goes and the fixed header takes the link over; once the fixed list is empty too,
    // neither header is left to carry it.
    onlyFixed.workingOn.clear();
    sidebar->setPayload(onlyFixed);
    EXPECT_FALSE(shows(row("workingHeader")));
    EXPECT_TRUE(link("fixedHeader")->isVisible());

    // Above the threshold with nothing listed: the note again.
    onlyFixed.fixed.clear();
    sidebar->setPayload(onlyFixed);
    EXPECT_TRUE(shows(row("belowThresholdNote")));
    EXPECT_FALSE(shows(row("fixedHeader")));
}

TEST_F(SidebarViewTest, CollapsedOnlySymbolsAndDiscsShowCentredWithTitlesAsTooltips)
{
    ASSERT_NE(view->rootObject(), nullptr);
    sidebar->setPayload(fullSummary());
    // Sets the collapsed form directly, without changing the window's size.
    model.setSidebarCollapsed(true);
    // The panel's width and the centres below are right only once the change of width has
    // finished.
    settle();
    const QRectF panel = inScene(row("sidebarPanel"));
    EXPECT_EQ(panel.width(), 52);
    EXPECT_FALSE(row("brandName")->isVisible());
    EXPECT_FALSE(row("helpMenuRow")->isVisible());
    EXPECT_FALSE(row("userRow")->isVisible());
    EXPECT_FALSE(shows(row("belowThresholdNote")));
    for (QQuickItem* r : tabRows()) {
        EXPECT_TRUE(r->property("collapsed").toBool());
        // One unit of slack covers the half that is lost when an item of odd width is centred in
        // an even panel, or the other way round.
        EXPECT_NEAR(inScene(r).center().x(), panel.center().x(), 1.0);
        EXPECT_FALSE(find(r, QStringLiteral("navTitle"))->isVisible());
        EXPECT_FALSE(accessibleName(r).isEmpty()) << "still named for screen readers";
    }
    // The disc is measured, not its row: a row as wide as the panel would be centred even with its
    // disc off to one side.
    const QQuickItem* disc = find(row("habitRow-filler"), QStringLiteral("habitDisc"));
    EXPECT_NEAR(inScene(disc).center().x(), panel.center().x(), 1.0);
    EXPECT_FALSE(find(row("workingHeader"), QStringLiteral("allHabitsLink"))->isVisible());
    screenshot(QStringLiteral("collapsed"));

    // Hovering a collapsed tab row shows its title.
    QQuickItem* coach = row("navRow-coach");
    QTest::mouseMove(view, inScene(coach).center().toPoint());
    // The move is handled by the event loop, so the hover state is waited for and not read at
    // once.
    QTRY_VERIFY(coach->property("hovered").toBool());
    model.setSidebarCollapsed(false);
    // Expanding takes time as well, and the title is checked only after the panel has its full
    // width.
    settle();
    EXPECT_TRUE(find(row("navRow-coach"), QStringLiteral("navTitle"))->isVisible());
}

// The brand row draws the product's mark: the nib in the light ink on an accent tile, 26 points.
TEST_F(SidebarViewTest, TheBrandRowDrawsTheProductsMark)
{
    ASSERT_NE(view->rootObject(), nullptr);
    QQuickItem* mark = row("sidebarMark");
    QQuickItem* glyph = row("sidebarMarkGlyph");
    ASSERT_TRUE(mark && glyph);
    EXPECT_EQ(inScene(mark).size(), QSizeF(26, 26));
    EXPECT_EQ(mark->property("color").value<QColor>(), FrameTokens::accent());
    EXPECT_TRUE(shows(glyph));
    // Compared in scene coordinates, as the two items have different origins of their own.
    EXPECT_TRUE(inScene(mark).contains(inScene(glyph)));
    EXPECT_EQ(glyph->property("color").value<QColor>(), FrameTokens::onDark());
}

// A habit's label comes from the service: its hover text shows it as it stands.
TEST_F(SidebarViewTest, MarkupInAHabitsLabelShowsAsTextInItsHoverText)
{
    ASSERT_NE(view->rootObject(), nullptr);
    LearningSidebarPayload payload = fullSummary();
    const QString label = QStringLiteral("<b>Filler</b> <img src=\"x.png\"> words");
    // Only the label changes. The id stays "filler", so the row is still found under its usual
    // name.
    payload.workingOn[0].label = label;
    sidebar->setPayload(payload);
    settle();
    QQuickItem* habit = row("habitRow-filler");
    ASSERT_NE(habit, nullptr);
    QTest::mouseMove(view, inScene(habit).center().toPoint());
    auto* tip = habit->property("toolTip").value<QObject*>();
    ASSERT_NE(tip, nullptr);
    // Hover text opens with a delay, so this waits until it is fully open before looking inside
    // it.
    QTRY_VERIFY(tip->property("opened").toBool());
    auto* words = tip->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(words, nullptr);
    // The text property returns the string it was given in any format, so the comparison below
    // can't show whether tags are drawn as markup. The format is what settles that, and both
    // checks are needed.
    EXPECT_EQ(words->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(words->property("text").toString(), label);
    EXPECT_EQ(accessibleName(habit), label);
    // Moves the pointer to the right, well clear of the sidebar, so the row is not left hovered.
    QTest::mouseMove(view, QPoint(900, 600));
}

} // namespace
