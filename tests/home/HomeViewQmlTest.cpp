// The home tab drawn for real in the main window (offscreen, Qt Quick's software renderer): the
// list's three states, the search with nothing found, the clear confirmation, the hairlines
// between rows, the figures and the greeting; and pictures of the signed-out, empty and full
// home, light and dark (VQ_SCREENSHOT_DIR).
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"
#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeAudioPlayer.h"
#include "fakes/FakeKeyLayout.h"
#include "history/AudioPreview.h"
#include "history/HistoryFixture.h"
#include "history/HistoryList.h"
#include "history/HistoryRetry.h"
#include "home/GetStarted.h"
#include "home/HomeModel.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAfter.h"
#include "pill/sheets/TranslateWording.h"
#include "support/MainWindowParts.h"
#include "support/TestClock.h"
#include "support/ViewTest.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocale>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// The fixture joins a history store on a test clock to the models of the main window, so that a
// test sets flags and stored takes, then draws the real QML and reads it back by item name. Tests
// that need an account seed the files first, then activate the account, then call show().
class HomeViewQmlTest : public HistoryFixture<ClockTest>, protected test::MainWindowParts {
protected:
    // The in-class initialisers have run before this body, so steps and preview are ready here.
    // The body then builds in order of need: the list takes retry and preview, and home takes the
    // list and steps.
    HomeViewQmlTest() : MainWindowParts(QDir::homePath() + QStringLiteral("/defaults.json"))
    {
        // Pinned so that text formed by the default locale does not change with the machine the
        // test runs on.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        start();
        // No test in this class retries a take, so default-made links are enough.
        retry = std::make_unique<HistoryRetry>(*store, HistoryRetry::Links{});
        HistoryList::Links l;
        // These links capture the fixture and read its fields at each call, so a change to a flag
        // needs no new model, but the fixture has to outlive the list.
        l.keepAudio = [this] { return keepAudio; };
        l.setKeepAudio = [this](bool on) { keepAudio = on; };
        l.dictationKeys = [] { return QStringLiteral("Right Ctrl"); };
        l.translateBadge = [] { return TranslateWording::badge(QStringLiteral("es")); };
        l.openAccountSettings = [this] { model.openSettings(SettingsSection::account); };
        list = std::make_unique<HistoryList>(*store, *retry, preview, std::move(l), *clock);
        HomeModel::Links h;
        h.signedIn = [this] { return signedIn; };
        h.aiConsented = [this] { return consented; };
        // The full name goes in and the greeting is expected to use the first name: "Ada Lovelace"
        // gives "Welcome back, Ada".
        h.displayName = [] { return std::optional<QString>(QStringLiteral("Ada Lovelace")); };
        OnboardingAfter::Links a;
        // The card's "turn on" answer ends in the same coach settings that the test reads back and
        // that signal home below.
        a.turnCoachingOn = [this] { settings.coach().setCoaching(true); };
        after = std::make_unique<OnboardingAfter>(
            std::move(a), QUrl(QStringLiteral("https://voxquill.example/privacy")), defaults, *clock);
        // The lambda goes through the after pointer when it is called, so after is built before
        // home and has to outlive it.
        h.shouldReask = [this] { return after->shouldReask(store->entries(), settings.coach().coaching()); };
        home = std::make_unique<HomeModel>(*store, *list, steps, std::move(h), *clock);
        // An answer on the card and a change of the coach setting both change what shouldReask
        // returns. These two connections make home ask again without a call from the test.
        QObject::connect(after.get(), &OnboardingAfter::changed, home.get(), &HomeModel::refresh);
        QObject::connect(&settings.coach(), &CoachSettings::coachingChanged, home.get(), &HomeModel::refresh);
    }
    // Taken down from the user to the used: the window draws from home and the other models
    // through plain pointers, home refers to the list, and the list refers to retry.
    ~HomeViewQmlTest() override
    {
        window.reset();
        home.reset();
        list.reset();
        retry.reset();
    }
    // Builds the window over the models as they stand and waits for it to be shown at 1200 by 780.
    // A second call replaces the window and points view at the new one. The null entries are
    // models these tests do without.
    void show()
    {
        MainViewModels models{&model, &titleBar, nullptr, &gate, &onboarding, nullptr, nullptr, nullptr, home.get()};
        models.after = after.get();
        window = makeMainView(models);
        view = static_cast<QQuickView*>(window.get());
        ASSERT_TRUE(ViewTest::show(*view, {1200, 780}));
    }
    // The match may be hidden or missing, so tests check isVisible() on the result, and check for
    // null where the item may not exist.
    QQuickItem* item(const char* name) const { return ViewTest::first(view->rootObject(), QLatin1String(name)); }
    QList<QQuickItem*> visibleItems(const char* name) const
    {
        return ViewTest::visible(view->rootObject(), QLatin1String(name));
    }
    // Reads the item without a null check, so the name has to be in the tree already.
    QString textOf(const char* name) const { return item(name)->property("text").toString(); }
    template <class F>
    static bool waitFor(F done)
    {
        return ViewTest::waitFor(done);
    }
    // Clicks the visible item of that name (a hidden copy may share it).
    void click(const char* name)
    {
        // The result of the wait is dropped because the assertion below reports a timeout along
        // with the item's name. That assertion leaves click() but not the calling test.
        waitFor([&] { return !visibleItems(name).isEmpty(); });
        const QList<QQuickItem*> shown = visibleItems(name);
        ASSERT_FALSE(shown.isEmpty()) << name;
        ViewTest::click(*view, shown.first());
    }
    void screenshot(const QString& state)
    {
        // The root item follows the window's size a little later, and a picture taken before that
        // would show the old layout.
        EXPECT_TRUE(waitFor([&] { return view->rootObject()->width() == view->width(); }));
        ViewTest::saveLightAndDark(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                   QStringLiteral("home-") + state);
    }
    // A full history: a translated take, a long one, a failed one with its recording, one
    // without speech and one from an earlier day, with totals of 1,234 words.
    void seedFull()
    {
        HistoryEntry translated = made(5, QStringLiteral("Could you send me the bill, please?"));
        translated.rawText = QStringLiteral("¿Me puedes mandar la cuenta, por favor?");
        translated.translated = true;
        translated.hasAudio = true;
        HistoryEntry failed = made(30, {}, true, true);
        // This one text serves two checks: it holds the tip's "goed", so the chip can quote the
        // words around it, and it holds markup that must come out as plain characters.
        HistoryEntry tipped = made(45, QStringLiteral("I goed to the <b>meeting</b> early."));
        CoachTip tip;
        tip.kind = CoachTipKind::grammar;
        tip.before = QStringLiteral("goed");
        tip.after = QStringLiteral("went");
        tipped.tip = tip;
        // Three further asides beside the main tip give the chip its "+3".
        tipped.also = {CoachAside{}, CoachAside{}, CoachAside{}};
        HistoryEntry silent = made(50);
        // Without words this entry draws no transcript, and neither does the failed one, so five
        // entries give three visible transcripts.
        silent.text.clear();
        silent.noSpeech = true;
        // The age is in minutes: 60 * 24 * 2 is 2880, two days back. The 300 letters are 60 groups
        // of five, each replaced by "word ", so the text stays 300 characters long but can wrap,
        // which is enough to bring up "show more".
        HistoryEntry older = made(60 * 24 * 2,
                                  QString(300, u'w').replace(QStringLiteral("wwwww"), QStringLiteral("word ")));
        seed({translated, failed, tipped, silent, older});
        // The words figure comes from this file and not from the seeded texts: 1234 is shown as
        // "1.2K".
        put(accountDir() + QStringLiteral("/totals.json"),
            R"({"words":1234,"dictations":3,"seconds":10,"suggestions":0,"activeDays":[]})");
    }

    // The home links return these two flags. Changing one while the window is up shows after
    // home->refresh().
    bool signedIn = false;
    bool consented = false;
    bool keepAudio = true;
    Onboarding onboarding;
    GetStarted steps{defaults, 0};
    // Declared before preview, which is built on it and must be destroyed first.
    FakeAudioPlayer player;
    AudioPreview preview{player};
    std::unique_ptr<HistoryRetry> retry;
    std::unique_ptr<HistoryList> list;
    std::unique_ptr<OnboardingAfter> after;
    std::unique_ptr<HomeModel> home;
    std::unique_ptr<QWindow> window;
    // Points into window and does not own it. It dangles after window.reset() until the next
    // show().
    QQuickView* view = nullptr;
};

TEST_F(HomeViewQmlTest, SignedOutShowsTheWelcomeTheSignInCardAndTheLock)
{
    show();
    EXPECT_EQ(item("greeting")->property("title").toString(), QStringLiteral("Welcome to Voxquill"));
    EXPECT_TRUE(item("setupBanner")->isVisible());
    EXPECT_EQ(textOf("placeholderTitle"), QStringLiteral("Sign in to see your history"));
    EXPECT_TRUE(item("signInButton")->isVisible());
    // Without an account the figure is a dash, not a zero.
    EXPECT_EQ(item("wordsFigure")->property("value").toString(), QStringLiteral("\u2014"));
    EXPECT_FALSE(item("getStartedChip")->isVisible()) << "no chip without an account";
    // The click runs through the gate or list to the account section of the settings, which is
    // then read from the window's model.
    click("signInButton");
    EXPECT_EQ(model.settingsSection(), SettingsSection::account);
    // Closes the settings again so that the picture shows the home tab.
    model.setOverlay(std::nullopt);
    screenshot(QStringLiteral("signedout"));
}

TEST_F(HomeViewQmlTest, AnAccountWithoutTakesExplainsHowToDictate)
{
    signedIn = true;
    // Nothing was seeded, so the account opens with an empty history.
    store->activate(kAccount);
    show();
    EXPECT_EQ(item("greeting")->property("title").toString(), QStringLiteral("Welcome back, Ada"));
    EXPECT_EQ(textOf("placeholderTitle"), QStringLiteral("No dictations yet"));
    EXPECT_TRUE(textOf("emptyDetail").contains(QStringLiteral("Right Ctrl")));
    EXPECT_TRUE(item("setupBanner")->isVisible()) << "the consent card";
    // The same banner item serves sign-in and consent, so it goes away once both flags are true.
    consented = true;
    home->refresh();
    EXPECT_FALSE(item("setupBanner")->isVisible());
    EXPECT_TRUE(item("getStartedChip")->isVisible());
    screenshot(QStringLiteral("empty"));
}

TEST_F(HomeViewQmlTest, AFullHistoryByDayWithHairlinesBetweenRowsOnly)
{
    signedIn = consented = true;
    seedFull();
    store->activate(kAccount);
    show();
    EXPECT_EQ(item("wordsFigure")->property("value").toString(), QStringLiteral("1.2K"));
    ASSERT_TRUE(waitFor([&] { return visibleItems("transcript").size() == 3; })) << visibleItems("transcript").size();
    // Today's four rows have three hairlines; the older day's one row none.
    EXPECT_EQ(visibleItems("rowHairline").size(), 3);
    EXPECT_EQ(visibleItems("searchSwitch").size(), 1) << "only the first day carries the tools";
    EXPECT_EQ(visibleItems("failedMessage").size(), 1);
    EXPECT_EQ(visibleItems("chipExtra").first()->property("text").toString(), QStringLiteral("+3"));
    // The chip's change is widened in what was said and drawn in place: struck word, its fix
    // after one space, no arrow; markup in the take stays text.
    ASSERT_EQ(visibleItems("chipBrief").size(), 1);
    // The accessible name gives the chip's words in the order they are read, with the struck word
    // directly before its fix.
    const QString brief =
        QAccessible::queryAccessibleInterface(visibleItems("chipBrief").first())->text(QAccessible::Name);
    EXPECT_TRUE(brief.startsWith(QStringLiteral("I goed went to the"))) << brief.toStdString();
    EXPECT_FALSE(brief.contains(QStringLiteral("\u2192"))) << brief.toStdString();
    // A translated take's badge names the language it was said in.
    ASSERT_EQ(visibleItems("translatedBadge").size(), 1);
    EXPECT_EQ(visibleItems("translatedBadge").first()->property("text").toString(), QStringLiteral("ES \u2192 EN"));
    EXPECT_EQ(visibleItems("showMore").size(), 1);
    // Text that looks like markup is shown as it is.
    bool markupShown = false;
    for (QQuickItem* t : visibleItems("transcript"))
        markupShown |= t->property("text").toString().contains(QStringLiteral("<b>meeting</b>"));
    EXPECT_TRUE(markupShown);
    screenshot(QStringLiteral("full"));
}

TEST_F(HomeViewQmlTest, AClosedWindowHoldsNoRowsAndDrawsThemAgainWhenItOpens)
{
    signedIn = consented = true;
    seedFull();
    store->activate(kAccount);
    show();
    // Counts hidden rows too, unlike visibleItems(), so zero means that the rows are gone and not
    // merely out of sight.
    const auto rows = [&] { return ViewTest::named(view->rootObject(), QStringLiteral("transcript")).size(); };
    ASSERT_TRUE(waitFor([&] { return visibleItems("transcript").size() == 3; }));
    // A window that stays made while closed would otherwise rebuild and keep a row for every
    // take kept at each filing.
    view->hide();
    EXPECT_TRUE(waitFor([&] { return rows() == 0; })) << rows();
    store->record({QStringLiteral("Filed while the window was closed.")}, {}, 1, std::nullopt, false);
    // Checked without a wait, straight after the filing, which must not build a row by itself.
    EXPECT_EQ(rows(), 0);
    view->show();
    // Three transcripts from before plus the new one, which comes first because the list runs from
    // newest to oldest.
    EXPECT_TRUE(waitFor([&] { return visibleItems("transcript").size() == 4; })) << visibleItems("transcript").size();
    EXPECT_EQ(visibleItems("transcript").first()->property("text").toString(),
              QStringLiteral("Filed while the window was closed."));
}

TEST_F(HomeViewQmlTest, ASearchThatFindsNothingKeepsTheToolsAndShowsTheQueryAsTyped)
{
    signedIn = consented = true;
    seedFull();
    store->activate(kAccount);
    show();
    click("searchSwitch");
    EXPECT_TRUE(list->searching());
    // The blanks are part of the check: the message must quote two before the word and one after
    // it.
    list->setQuery(QStringLiteral("  zebra "));
    ASSERT_TRUE(waitFor([&] { return item("noResults")->isVisible(); }));
    EXPECT_EQ(textOf("noResultsText"), QStringLiteral("Nothing matches “  zebra ”."));
    EXPECT_EQ(visibleItems("searchField").size(), 1);
    EXPECT_EQ(visibleItems("transcript").size(), 0);
    // Matching ignores case: "BILL" finds the one take that asks for "the bill".
    list->setQuery(QStringLiteral("BILL"));
    EXPECT_TRUE(waitFor([&] { return visibleItems("transcript").size() == 1; })) << visibleItems("transcript").size();
}

TEST_F(HomeViewQmlTest, ClearingAsksInTheCaptionFirst)
{
    signedIn = consented = true;
    seedFull();
    store->activate(kAccount);
    show();
    list->setConfirmingClear(true);
    ASSERT_TRUE(waitFor([&] { return visibleItems("clearConfirmation").size() == 1; }));
    click("clearCancel");
    EXPECT_FALSE(list->confirmingClear());
    // Cancelling leaves the five seeded entries in place.
    EXPECT_EQ(store->entries().size(), 5);
    list->setConfirmingClear(true);
    click("clearDelete");
    EXPECT_TRUE(store->entries().isEmpty());
    EXPECT_TRUE(waitFor([&] { return textOf("placeholderTitle") == QStringLiteral("No dictations yet"); }));
}

TEST_F(HomeViewQmlTest, TheCoachIsAskedAboutOnceMoreAfterATakeSinceTheWalkthrough)
{
    // Each row names the button to press and the coach setting expected after it.
    const struct {
        const char* what;
        const char* answer;
        bool coaching;
    } rows[] = {{"not now", "reaskNotNow", false}, {"turn on", "reaskTurnOn", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The old window goes before the state under it is set up again for the next round.
        window.reset();
        signedIn = consented = true;
        settings.coach().setCoaching(false);
        // Clears the answer stored by the round before, which would otherwise keep the card away.
        defaults.remove(OnboardingAfter::reaskedRow.key);
        // The walkthrough ended an hour ago with the coach off; the takes came after it.
        defaults.set(OnboardingAfter::reaskSinceRow.key, clock->now().addSecs(-3600));
        seedFull();
        store->activate(kAccount);
        show();
        ASSERT_TRUE(waitFor([&] { return item("reaskTitle") && item("reaskTitle")->isVisible(); }));
        EXPECT_EQ(textOf("reaskTitle"), QStringLiteral("Want a speaking coach after all?"));
        QQuickItem* card = item("reaskCard");
        ASSERT_TRUE(card && card->parentItem());
        EXPECT_NEAR(card->parentItem()->height() - card->y() - card->height(), 24, 0.5) << "24 above the page's bottom";
        EXPECT_NEAR(card->x() + card->width() / 2, card->parentItem()->width() / 2, 0.5) << "centred";
        if (row.coaching)
            screenshot(QStringLiteral("reask"));
        // The button is pressed through its accessibility action, which also proves that a screen
        // reader finds it as a named button.
        QAccessibleInterface* answer = QAccessible::queryAccessibleInterface(item(row.answer));
        ASSERT_TRUE(answer && answer->actionInterface());
        EXPECT_EQ(answer->role(), QAccessible::Button);
        EXPECT_FALSE(answer->text(QAccessible::Name).isEmpty());
        answer->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The card counts as gone whether its item is hidden or removed from the tree.
        EXPECT_TRUE(waitFor([&] { return !item("reaskTitle") || !item("reaskTitle")->isVisible(); }));
        EXPECT_EQ(settings.coach().coaching(), row.coaching);
        // With the coach on, the card would stay away for that reason alone. Turning it off again
        // leaves the stored answer as what holds the card back.
        settings.coach().setCoaching(false);
        home->refresh();
        // An absence cannot be waited for, so a frame is drawn first to give the card its chance
        // to come back.
        ASSERT_TRUE(ViewTest::drawn(*view));
        EXPECT_FALSE(item("reaskTitle") && item("reaskTitle")->isVisible()) << "answered for good";
    }
}

} // namespace
