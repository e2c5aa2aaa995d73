// The coach tab drawn for real in the main window (offscreen, Qt Quick's software renderer)
// against the fake service's full report: the overview's week sentence and cards, one load when
// the page comes into view and none on a tab switch, the ladder, the habits opening their page
// by click and by a screen reader's press, the signed-out line; and pictures of each tab, light
// and dark (VQ_SCREENSHOT_DIR).
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"
#include "coach/CoachData.h"
#include "coach/LearningApi.h"
#include "coach/pages/CoachPages.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "history/HistoryStore.h"
#include "onboarding/Onboarding.h"
#include "platform/AppCatalog.h"
#include "style/AppFixture.h"
#include "style/AppNames.h"
#include "support/FakeLearningReport.h"
#include "support/MainWindowParts.h"
#include "support/ServiceTest.h"
#include "support/ViewTest.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

const QString kOverview = QStringLiteral("/api/v1/learning/overview");

// Real coach data and pages run over the fake service, and a real window draws them. Requests go
// through the service client and can be counted at the fake; what the pages ask of the application
// comes back through the links into `model`, `copied` and `offered`. A test sets the tab, the user
// and special answers first and then calls show().
class CoachViewQmlTest : public ServiceTest, protected test::MainWindowParts {
protected:
    CoachViewQmlTest()
    {
        // The expected texts hold English names and dates such as "Dec 3", so the locale must not
        // come from the machine.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        CoachData::Links links = LearningApi::coachReads(client());
        // Read at each call, not copied here, so a test can sign out by resetting `user` before
        // show().
        links.userId = [this] { return user; };
        coach = std::make_unique<CoachData>(std::move(links), *clock);
        CoachPages::Links p;
        p.signedIn = [this] { return user.has_value(); };
        p.showHabit = [this](const QString& id) { model.showHabit(id); };
        // Just "hedging" has a sidebar label, and it differs from the service's name for the
        // habit, so a test can tell which of the two a title shows.
        p.sidebarLabel = [](const QString& id) {
            return id == QLatin1String("hedging") ? std::optional<QString>(QStringLiteral("Hedging (sidebar)"))
                                                  : std::nullopt;
        };
        p.copyImage = [this](const QImage& image) { copied.append(image); };
        p.shareImage = [this](const QImage& image) { offered.append(image); };
        // The applications are named by their desktop entries, as in the application.
        apps.entry(QStringLiteral("org.xfce.mousepad"), QStringLiteral("Mousepad"));
        apps.entry(QStringLiteral("org.gnome.Evolution"), QStringLiteral("Evolution"));
        // The link owns the names through a shared pointer: copies of the lambda share one lookup,
        // which lives as long as the last of them.
        p.appName = [names = std::make_shared<AppNames>(*catalog)](const QString& id) {
            return names->lookup(id).name;
        };
        // A bare pointer: `history` is declared above `pages` and so outlives them.
        p.history = &history;
        p.showSuggestionsCard = [this](const QUuid& id) { model.showSuggestionsCard(id); };
        p.navigator = &model;
        pages = std::make_unique<CoachPages>(*coach, std::move(p));
    }
    // The order matters: the window draws from the pages through a bare pointer, and the pages
    // hold a reference to the coach data, so each goes before what it uses.
    ~CoachViewQmlTest() override
    {
        window.reset();
        pages.reset();
        coach.reset();
    }
    void show(int height = 900)
    {
        // The main tab is chosen before the window exists, so the coach page is in view from the
        // first frame. A coach tab or habit set earlier by the test is kept.
        model.setTab(MainTab::coach);
        MainViewModels models{&model, &titleBar, nullptr, &gate, &onboarding};
        models.coach = pages.get();
        window = makeMainView(models);
        // Another view of the same object; `window` keeps the ownership.
        view = static_cast<QQuickView*>(window.get());
        // A failed ASSERT leaves show() alone, not the test that called it, so tests still check
        // the items they fetch afterwards.
        ASSERT_TRUE(ViewTest::show(*view, {1200, height}));
    }
    QList<QQuickItem*> shown(const char* name) const
    {
        return ViewTest::shown(view->rootObject(), QLatin1String(name));
    }
    // Gives back whether `done` came true within `ms`; a timeout is no failure by itself, so
    // callers wrap the call in an EXPECT or ASSERT where it matters.
    template <class F>
    static bool waitFor(F done, int ms = 5000)
    {
        return ViewTest::waitFor(done, ms);
    }
    // Waits up to five seconds for the first item of that name and gives null if none came. To
    // check that something is absent use shown(), which answers at once; this would sit out the
    // whole wait.
    QQuickItem* item(const char* name) const
    {
        waitFor([&] { return !shown(name).isEmpty(); });
        const QList<QQuickItem*> list = shown(name);
        return list.isEmpty() ? nullptr : list.first();
    }
    void click(QQuickItem* i) { ViewTest::click(*view, i); }
    void screenshot(const QString& state)
    {
        ViewTest::saveLightAndDark(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                   QStringLiteral("coach-") + state);
    }
    // The window drew what the model says and what the page asked of the service was answered
    // and drawn too: a load it started would be running or counted now.
    void settled()
    {
        // Drawing first lets the page start its requests, settling the network lets the answers
        // in, and the second drawing puts them on screen. Without the first, a load about to start
        // would be missed.
        ASSERT_TRUE(ViewTest::drawn(*view));
        ASSERT_TRUE(settleNetwork());
        ASSERT_TRUE(ViewTest::drawn(*view));
    }
    // Counts requests that reached the fake, so a test expecting no further load calls settled()
    // first.
    int loads() const { return int(fake->requests(kOverview).size()); }

    Onboarding onboarding;
    test::AppFixture apps;
    std::shared_ptr<AppCatalog> catalog = makeAppCatalog();
    // No value means signed out, for the coach data and the pages alike.
    std::optional<QString> user = QStringLiteral("user-1");
    HistoryStore history{HistoryStore::defaultRoot(), {}, *clock};
    QList<QImage> copied;
    QList<QImage> offered;
    std::unique_ptr<CoachData> coach;
    std::unique_ptr<CoachPages> pages;
    std::unique_ptr<QWindow> window;
    // Null until show() has run; the helpers that look for items use it unchecked.
    QQuickView* view = nullptr;
};

} // namespace

TEST_F(CoachViewQmlTest, TheOverviewLoadsOnceWhenShownAndShowsTheWeekAndItsCards)
{
    show();
    QQuickItem* sentence = item("weekSentence");
    ASSERT_NE(sentence, nullptr);
    // The item can exist before the report has arrived, so its text is waited for, not read once.
    EXPECT_TRUE(
        waitFor([&] { return sentence->property("text").toString().startsWith(QStringLiteral("You spoke more")); }));
    EXPECT_EQ(loads(), 1);
    // One load of the page covers the skills and the scores too, each asked for once.
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/skills")).size(), 1);
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/scores")).size(), 1);
    ASSERT_NE(item("headlineTiles"), nullptr);
    EXPECT_EQ(shown("oneThingCard").size(), 1);
    EXPECT_EQ(shown("fixedCard").at(0)->width(), 260) << "beside the one-thing card";
    // The day series as bars with a marked line, and the streak as a calendar of its 16 days.
    EXPECT_FALSE(shown("chartBar").isEmpty());
    EXPECT_FALSE(shown("chartMark").isEmpty());
    EXPECT_EQ(shown("calendarCell").size(), 16);
    screenshot(QStringLiteral("overview"));

    // Tab switches and coming back within five minutes load nothing more.
    model.setCoachTab(CoachTab::levels);
    model.setCoachTab(CoachTab::overview);
    model.setTab(MainTab::home);
    model.setTab(MainTab::coach);
    // Gives a wrongly started load the time to reach the fake; otherwise the count below could
    // pass too early.
    settled();
    EXPECT_EQ(loads(), 1);
    // Moves the test clock, so nothing really waits. Exactly the limit already counts as stale,
    // but the reload comes with the next return to the page.
    clock->advance(CoachData::kStaleMs);
    model.setTab(MainTab::home);
    model.setTab(MainTab::coach);
    // The first load and this one.
    EXPECT_TRUE(waitFor([&] { return loads() == 2; }));
}

TEST_F(CoachViewQmlTest, TheOneThingCardOpensItsHabitAnywhereOnIt)
{
    // Tall enough to show the whole feed.
    show(2000);
    QQuickItem* card = item("oneThingCard");
    ASSERT_NE(card, nullptr);
    // The best sentence shows once a take of the history carries its score; the step-up card
    // then stands beside it.
    EXPECT_TRUE(shown("bestCard").isEmpty());
    // The same account id as `user`, since the best sentence joins the service's score with a take
    // from the local history.
    history.activate(QStringLiteral("user-1"));
    const QUuid take = history.record({QStringLiteral("We shipped it <b>early</b>.")}, {}, 1.0, std::nullopt, false);
    // Ties the take to a score of the fake's report by its id; before this the card has no
    // sentence to quote.
    history.attachScore(QStringLiteral("fake-score-1"), take);
    QQuickItem* quote = item("bestQuote");
    ASSERT_NE(quote, nullptr);
    // The tags were part of what was said, so they show as characters between the curly quotes.
    EXPECT_EQ(quote->property("text").toString(), QStringLiteral("\u201CWe shipped it <b>early</b>.\u201D"));
    EXPECT_EQ(item("stepUpCard")->width(), 260);
    screenshot(QStringLiteral("overview-full"));
    // Presses 8 pixels in from the top right corner, away from the card's middle, so the card as a
    // whole has to take the click. The point is mapped to the scene because the event goes to the
    // window.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, card->mapToScene(QPointF(card->width() - 8, 8)).toPoint());
    EXPECT_EQ(model.habitId(), QStringLiteral("filler-um"));
}

TEST_F(CoachViewQmlTest, TheLadderMarksTheBandAndTheNextOne)
{
    model.setCoachTab(CoachTab::levels);
    show();
    // The band is known once the scores are in; the rows below are read after that.
    ASSERT_TRUE(waitFor([&] { return pages->levels()->band() == QLatin1String("B2"); }));
    const QList<QVariantMap>& rungs = pages->levels()->ladder()->rows();
    // The rungs run from the highest band down: 0 is C2, 1 the next band to reach, 2 the current
    // B2 and 3 the B1 of the first scored day.
    ASSERT_EQ(rungs.size(), 6);
    EXPECT_EQ(rungs.first().value(QStringLiteral("band")), QStringLiteral("C2"));
    EXPECT_TRUE(rungs.at(2).value(QStringLiteral("current")).toBool()) << "B2, third from the top";
    EXPECT_TRUE(rungs.at(1).value(QStringLiteral("next")).toBool());
    // The first scored day was B1: the banner says where the person came up from, and so does B1's rung.
    EXPECT_TRUE(pages->levels()->upFrom().startsWith(QStringLiteral("Up from B1 in ")))
        << pages->levels()->upFrom().toStdString();
    EXPECT_TRUE(
        rungs.at(3).value(QStringLiteral("startedHere")).toString().startsWith(QStringLiteral("You started here in ")));
    EXPECT_TRUE(rungs.at(2).value(QStringLiteral("startedHere")).toString().isEmpty()) << "not on the current band";
    // What stands between the person and the next band is kept on that next rung, not on the
    // current one.
    const QVariantMap between = rungs.at(1).value(QStringLiteral("between")).toMap();
    EXPECT_EQ(between.value(QStringLiteral("habits")), QStringLiteral("Filler words \u00B7 Hedging"));
    ASSERT_NE(item("levelBanner"), nullptr);
    screenshot(QStringLiteral("levels"));
    // The score card is copied as a picture of 1120 x 680.
    QAccessibleInterface* copy = QAccessible::queryAccessibleInterface(item("copyImage"));
    // Checked before use: the interface is null if the button never appeared.
    ASSERT_TRUE(copy && copy->actionInterface());
    EXPECT_EQ(copy->text(QAccessible::Name), QStringLiteral("Copy image"));
    copy->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Checked without waiting, so the picture must have been handed over by the time the press
    // returns.
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied.at(0).size(), QSize(1120, 680));
    // Saving gives false when the directory cannot be written, so this also fails without a usable
    // VQ_SCREENSHOT_DIR.
    EXPECT_TRUE(copied.at(0).save(QStringLiteral(VQ_SCREENSHOT_DIR "/coach-share-card.png")));
    // "Share" offers the same picture to be saved.
    QAccessibleInterface* share = QAccessible::queryAccessibleInterface(item("shareImage"));
    ASSERT_TRUE(share && share->actionInterface());
    EXPECT_EQ(share->text(QAccessible::Name), QStringLiteral("Share"));
    share->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(offered.size(), 1);
    // QImage compares contents here, so a second rendering passes as long as it has the same
    // pixels.
    EXPECT_EQ(offered.at(0), copied.at(0));
    click(item("workOnThese"));
    EXPECT_EQ(model.coachTab(), CoachTab::habits);
}

TEST_F(CoachViewQmlTest, HabitRowsOpenTheirPageByClickAndByAScreenReader)
{
    model.setCoachTab(CoachTab::habits);
    show();
    ASSERT_TRUE(waitFor([&] { return shown("habitRow").size() == 2; }));
    screenshot(QStringLiteral("habits"));
    // The second row, so that a press which opened the first habit regardless would show.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(shown("habitRow").at(1));
    ASSERT_TRUE(row && row->actionInterface());
    EXPECT_EQ(row->role(), QAccessible::Button);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Hedging"));
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(model.habitId(), QStringLiteral("hedging"));
    // Closes the habit's page, so the click below starts from the list again; item() waits until
    // the rows are back.
    model.setHabitId(std::nullopt);
    click(item("habitRow"));
    EXPECT_EQ(model.habitId(), QStringLiteral("filler-um"));
}

TEST_F(CoachViewQmlTest, SignedOutEveryTabSaysSo)
{
    // Both are needed: the pages and the coach data ask `user`, while the token belongs to the
    // service client.
    user.reset();
    tokens->setToken(std::nullopt);
    show();
    // Without this the zero below could be read before a load had been sent.
    settled();
    EXPECT_EQ(loads(), 0);
    bool found = false;
    QList<QQuickItem*> all;
    ViewTest::collect(view->rootObject(), QString(), all);
    // The placeholder's item is found by its visible text, whichever item of the tab draws it.
    for (QQuickItem* i : all)
        found = found || (i->isVisible() && i->property("text").toString() == pages->placeholder());
    EXPECT_TRUE(found);
    // Also keeps the search above honest: an item without a text property reads as an empty string
    // and would match an empty placeholder.
    EXPECT_TRUE(pages->placeholder().startsWith(QStringLiteral("Sign in")));
    screenshot(QStringLiteral("signed-out"));
}

TEST_F(CoachViewQmlTest, AHabitsPageShowsItsRuleOnceItsDetailArrives)
{
    // The answer is held back by 1000 ms, which leaves a stretch in which the page is open without
    // its detail.
    fake->on("GET", QStringLiteral("/api/v1/skills/hedging"),
             FakeAnswer::json(FakeLearningReport::detail(QStringLiteral("hedging"))).after(1'000));
    model.setCoachTab(CoachTab::habits);
    show();
    ASSERT_TRUE(waitFor([&] { return shown("habitRow").size() == 2; }));
    click(shown("habitRow").at(1));
    QQuickItem* title = item("habitTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("title").toString(), QStringLiteral("Hedging (sidebar)"))
        << "the sidebar's label while it loads";
    // The request has to be at the fake before the clock moves, so that the advance covers the
    // answer's whole delay.
    ASSERT_TRUE(waitFor([&] { return fake->requests(QStringLiteral("/api/v1/skills/hedging")).size() == 1; }));
    clock->advance(1'000);
    QQuickItem* rule = item("habitRule");
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->property("text").toString().startsWith(QStringLiteral("Say what you think")));
    // The same title item as before: the name from the detail has replaced the sidebar's label.
    EXPECT_EQ(title->property("title").toString(), QStringLiteral("Hedging"));
    EXPECT_EQ(title->property("detail").toString(), QStringLiteral("Fluency \u00b7 Working on it since Dec 3"))
        << "the area holding the habit, and since when";
    QQuickItem* badge = item("habitBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(shown("weekBar").size(), 4);
    EXPECT_TRUE(item("toFixedPanel")->isVisible());
    // Looked up with shown(), since absence needs no wait; the panel above already proves that the
    // detail is drawn.
    EXPECT_TRUE(shown("watchingPanel").isEmpty());
    EXPECT_TRUE(item("conditionsMeter")->isVisible());
    screenshot(QStringLiteral("habit"));
}

// The service's texts in hover texts show as they stand: a group's rule on a habit's page, and a
// day of the streak calendar that the chart cannot read as a date, which keeps its own text.
TEST_F(CoachViewQmlTest, MarkupFromTheServiceShowsAsTextInTheHoverTexts)
{
    // Holds a bold tag and an image tag, both of which a rich text item would interpret instead of
    // showing.
    const QString markup = QStringLiteral("<b>Hedge</b> <img src=\"x.png\"> less");
    // The last value of `array` made over by `change`.
    const auto lastChanged = [](QJsonArray array, const std::function<void(QJsonObject&)>& change) {
        // Qt's JSON values are copies, so the changed object has to be put back into the array.
        // The array must not be empty.
        QJsonObject last = array.last().toObject();
        change(last);
        array.replace(array.size() - 1, last);
        return array;
    };
    QJsonObject detail = FakeLearningReport::detail(QStringLiteral("hedging"));
    detail.insert(QStringLiteral("clusters"),
                  lastChanged(detail.value(QStringLiteral("clusters")).toArray(),
                              [&](QJsonObject& c) { c.insert(QStringLiteral("rule"), markup); }));
    fake->on("GET", QStringLiteral("/api/v1/skills/hedging"), FakeAnswer::json(detail));
    QJsonObject overview = FakeLearningReport::overview();
    QJsonArray insights = overview.value(QStringLiteral("insights")).toArray();
    // Changes the streak calendar and leaves the other insights of the report as they are.
    for (qsizetype i = 0; i < insights.size(); ++i) {
        QJsonObject insight = insights.at(i).toObject();
        if (insight.value(QStringLiteral("id")).toString() != QLatin1String("streak-calendar"))
            continue;
        // The last point becomes the last cell, and a text that is no date is shown as its help
        // unchanged.
        insight.insert(QStringLiteral("points"),
                       lastChanged(insight.value(QStringLiteral("points")).toArray(),
                                   [&](QJsonObject& p) { p.insert(QStringLiteral("x"), markup); }));
        insights.replace(i, insight);
    }
    overview.insert(QStringLiteral("insights"), insights);
    // Set before show(), because the overview is asked for as soon as the page comes into view.
    fake->on("GET", kOverview, FakeAnswer::json(overview));

    // The first row opens nothing, as the overview is already in view; the second goes on to the
    // habit's page in the same window.
    const struct {
        const char* name;
        std::function<void()> open;
        // The item whose hover text carries the service's words: the last of that name.
        const char* item;
    } rows[] = {
        {"the calendar's newest day", [] {}, "calendarCell"},
        {"a group's rule", [this] { model.showHabit(QStringLiteral("hedging")); }, "habitGroupLabel"},
    };
    // Tall enough to show the whole feed.
    show(2000);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.open();
        // Waits for the words themselves, not just for an item of that name, which may be there
        // before the answer is drawn. This also proves the tip non-null for the steps below.
        ASSERT_TRUE(waitFor([&] {
            const QList<QQuickItem*> all = shown(row.item);
            const QObject* tip = all.isEmpty() ? nullptr : all.last()->property("toolTip").value<QObject*>();
            return tip && tip->property("text").toString() == markup;
        }));
        QQuickItem* target = shown(row.item).last();
        // The position is taken after a drawn frame, so the pointer goes to where the item really
        // stands.
        ASSERT_TRUE(ViewTest::drawn(*view));
        QTest::mouseMove(view, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        auto* tip = target->property("toolTip").value<QObject*>();
        // Hovering need not open the tip at once, so its opening is waited for.
        ASSERT_TRUE(waitFor([&] { return tip->property("opened").toBool(); }));
        auto* words = tip->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(words, nullptr);
        // The decisive check: the text property would equal the markup even if the item rendered
        // it as rich text.
        EXPECT_EQ(words->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_EQ(words->property("text").toString(), markup);
        // A spot near the bottom right corner of the 1200 x 2000 window, off the target, so this
        // tip closes before the next row is tried.
        QTest::mouseMove(view, QPoint(1150, 1950));
        EXPECT_TRUE(waitFor([&] { return !tip->property("opened").toBool(); }));
    }
}

TEST_F(CoachViewQmlTest, AFixedHabitsPageSaysItIsWatchedInsteadOfWhatItStillNeeds)
{
    model.showHabit(QStringLiteral("run-ons"));
    show();
    ASSERT_TRUE(waitFor([&] { return item("watchingPanel") && item("watchingPanel")->isVisible(); }));
    // Meaningful because the watching panel is already visible; before the detail arrived, the
    // absence would prove nothing.
    EXPECT_TRUE(shown("toFixedPanel").isEmpty()) << "even with conditions";
    QQuickItem* badge = item("habitBadge");
    ASSERT_NE(badge, nullptr);
    // The badge's words sit in an item inside it, so all items collected from the badge are
    // searched for the exact text.
    QList<QQuickItem*> texts;
    ViewTest::collect(badge, QString(), texts);
    bool fixedText = false;
    for (QQuickItem* t : texts)
        fixedText = fixedText || t->property("text").toString() == QStringLiteral("FIXED \u00b7 3 CLEAN WEEKS");
    EXPECT_TRUE(fixedText);
    screenshot(QStringLiteral("habit-fixed"));
}

TEST_F(CoachViewQmlTest, TheWordsTabShowsWhatWasSaidAndWhatToTryNext)
{
    model.setCoachTab(CoachTab::words);
    show();
    ASSERT_NE(item("wordFigures"), nullptr);
    // The counts come from the pages' models, which fill when the service has answered; the second
    // list is then read without another wait.
    ASSERT_TRUE(waitFor([&] { return pages->words()->said()->count() == 3; }));
    EXPECT_EQ(pages->words()->notYet()->count(), 1);
    screenshot(QStringLiteral("words"));
}

TEST_F(CoachViewQmlTest, TheTipsTabListsTheFindingsByDayAndARowOpensItsTakesCard)
{
    model.setCoachTab(CoachTab::tips);
    show();
    QQuickItem* empty = item("tipsEmpty");
    ASSERT_NE(empty, nullptr);
    // `user` is set, yet the tab reads as signed out: it goes by the history's account, which is
    // activated below.
    EXPECT_EQ(empty->property("text").toString(), QStringLiteral("Sign in to see what the coach has learned."));
    history.activate(QStringLiteral("user-1"));
    // The same item changes its words, so the pointer fetched above is still the one to watch.
    EXPECT_TRUE(waitFor([&] { return empty->property("text").toString().startsWith(QStringLiteral("No tips yet")); }));

    const QUuid first = history.record({QStringLiteral("I goed there.")}, {}, 1.0, std::nullopt, false);
    CoachTip tip;
    tip.kind = CoachTipKind::grammar;
    tip.before = QStringLiteral("goed");
    tip.after = QStringLiteral("went");
    tip.headline = QStringLiteral("Past tense");
    tip.explanation = QStringLiteral("Irregular verb.");
    CoachAside aside;
    aside.kind = CoachTipKind::vocabulary;
    // Tags as part of the words said, to be read out as they are further down.
    aside.before = QStringLiteral("<b>there</b>");
    aside.after = QStringLiteral("to the office");
    history.attachCoaching(tip, {aside}, first);
    // One row for the lead finding and one for its aside, both from the same take.
    ASSERT_TRUE(waitFor([&] { return shown("tipRow").size() == 2; }));
    EXPECT_EQ(shown("rowHairline").size(), 1) << "between the day's two rows only";
    screenshot(QStringLiteral("tips"));

    // A screen reader reads a row whole and presses it like a click.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(shown("tipRow").at(1));
    ASSERT_TRUE(row && row->actionInterface());
    EXPECT_TRUE(row->text(QAccessible::Name).contains(QStringLiteral("<b>there</b>"))) << "plain text, as said";
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The pressed row is the aside's, and it opens the card of the take that holds it.
    EXPECT_EQ(model.presentedSuggestionsEntry(), std::optional<QUuid>(first));
}
