/*
 * Checks what the home page shows and where it leads: the greeting, the level bars, the
 * first-steps checklist, the figures, the banner and the coach's level. The greeting and bars are
 * pure functions tested from tables. The checklist is run against a defaults file, which a second
 * instance reads back. The page model is built over a history store, a list and a coach whose
 * scores come from the fixture, and its links read fixture fields when called, so a test can
 * change a field and ask the same model again.
 */
#include "home/HomeModel.h"

#include "coach/CoachData.h"

#include "core/Defaults.h"
#include "fakes/FakeAudioPlayer.h"
#include "history/AudioPreview.h"
#include "history/HistoryFixture.h"
#include "history/HistoryList.h"
#include "history/HistoryRetry.h"
#include "home/GetStarted.h"
#include "home/LevelLadder.h"
#include "shell/LiveHome.h"
#include "support/FakeService.h"
#include "support/TestClock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

TEST(HomeGreeting, GreetsByTheFirstWordOfTheDisplayName)
{
    // Signed out, the name is ignored even when there is one. Signed in, leading spaces are
    // skipped and the first word is used as it stands, markup characters included. A blank, empty
    // or absent name drops the comma as well.
    const struct {
        bool signedIn;
        std::optional<QString> name;
        const char* expected;
    } cases[] = {
        {false, QStringLiteral("Ada Lovelace"), "Welcome to Voxquill"},
        {true, QStringLiteral("Ada Byron Lovelace"), "Welcome back, Ada"},
        {true, QStringLiteral("  Ada  Byron  Lovelace"), "Welcome back, Ada"},
        {true, QStringLiteral("   "), "Welcome back"},
        {true, QString(), "Welcome back"},
        {true, std::nullopt, "Welcome back"},
        {true, QStringLiteral("<b>Bo</b> x"), "Welcome back, <b>Bo</b>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeModel::greetingFor(c.signedIn, c.name), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(LevelLadder, BarsFollowTheBand)
{
    using F = LevelLadder::Fill;
    // The four bars stand for indexes 2 to 5, so index 3 makes the second bar current and the
    // first one reached. A1 and A2 lie below the first bar and leave all four ahead. An unknown
    // band gives -1, the same as no band.
    const struct {
        std::optional<QString> band;
        int index;
        QList<LevelLadder::Bar> bars;
    } cases[] = {
        {std::nullopt,
         -1,
         {{12, F::ahead, false}, {21, F::ahead, false}, {30, F::ahead, false}, {39, F::ahead, false}}},
        {QStringLiteral("A1"),
         0,
         {{12, F::ahead, false}, {21, F::ahead, false}, {30, F::ahead, false}, {39, F::ahead, false}}},
        {QStringLiteral("A2"),
         1,
         {{12, F::ahead, false}, {21, F::ahead, false}, {30, F::ahead, false}, {39, F::ahead, false}}},
        {QStringLiteral("B2"),
         3,
         {{12, F::reached, false}, {21, F::current, true}, {30, F::ahead, false}, {39, F::ahead, false}}},
        {QStringLiteral("C2"),
         5,
         {{12, F::reached, false}, {21, F::reached, false}, {30, F::reached, false}, {39, F::current, true}}},
        {QStringLiteral("D1"),
         -1,
         {{12, F::ahead, false}, {21, F::ahead, false}, {30, F::ahead, false}, {39, F::ahead, false}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelLadder::index(c.band), c.index) << c.band.value_or(QStringLiteral("none")).toStdString();
        EXPECT_EQ(LevelLadder::bars(c.index), c.bars) << c.band.value_or(QStringLiteral("none")).toStdString();
    }
}

// Both checklist objects in a test use this one defaults file, which is how a mark outlives the
// object that made it.
class GetStartedTest : public ClockTest {
protected:
    Defaults defaults{QDir::homePath() + QStringLiteral("/defaults.json")};
};

TEST_F(GetStartedTest, MarksOnceAndNotifiesOnce)
{
    GetStarted steps(defaults, 0);
    EXPECT_EQ(steps.doneCount(), 0);
    QSignalSpy changes(&steps, &GetStarted::doneChanged);
    steps.mark(GetStarted::Step::handsFree);
    // Marking a step that is already done must stay silent, or listeners would refresh for
    // nothing.
    steps.mark(GetStarted::Step::handsFree);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("getStarted.handsFree")));
    EXPECT_FALSE(defaults.boolValue(QStringLiteral("getStarted.dictate")));
    // A count of zero is no dictation, so the step stays open until the count reaches one.
    steps.noteDictations(0);
    EXPECT_FALSE(steps.isDone(GetStarted::Step::dictate));
    steps.noteDictations(1);
    EXPECT_TRUE(steps.isDoneNamed(QStringLiteral("dictate")));
    // One signal for the hands-free step and one for dictate; the repeated mark and the zero count
    // added none.
    EXPECT_EQ(changes.size(), 2);

    // The marks are read back on the next start.
    GetStarted again(defaults, 0);
    // The count passed in is 0 again, so the dictate mark can only have come from the defaults
    // file.
    EXPECT_EQ(again.doneCount(), 2);
    EXPECT_FALSE(again.isDone(GetStarted::Step::openTip));
}

TEST_F(GetStartedTest, CreationMarksDictateWhenTheTotalsCountOne)
{
    // A count of 1 at creation covers a person who dictated before the checklist existed, and the
    // mark is written to the defaults too.
    GetStarted steps(defaults, 1);
    EXPECT_TRUE(steps.isDone(GetStarted::Step::dictate));
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("getStarted.dictate")));
}

// Builds the page model over a history store, with fixture fields standing in for the account,
// consent, coach scores and navigation. The model is built once per test, and tests steer it by
// changing those fields.
class HomeModelTest : public HistoryFixture<ClockTest> {
protected:
    HomeModelTest()
    {
        // Fixes the default locale before the model is built, so numbers formatted through it do
        // not depend on the machine running the test.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        start();
        retry = std::make_unique<HistoryRetry>(*store, HistoryRetry::Links{});
        list = std::make_unique<HistoryList>(*store, *retry, preview, HistoryList::Links{}, *clock);
        HomeModel::Links l;
        // The links capture this and read the field at call time, so setting signedIn later takes
        // effect without a new model.
        l.signedIn = [this] { return signedIn; };
        l.aiConsented = [this] { return consented; };
        l.openHome = [this] { opened.append(QStringLiteral("home")); };
        l.openTips = [this] { opened.append(QStringLiteral("tips")); };
        // An empty std::function throws when called, so it is tested first; with no follow-up set
        // the answer is no.
        l.shouldReask = [this] { return reask && reask(); };
        // Must come before the links are moved into the model, since it fills in the coach part of
        // them.
        LiveHome::readCoach(l, coach);
        home = std::make_unique<HomeModel>(*store, *list, steps, std::move(l), *clock);
    }
    ~HomeModelTest() override
    {
        // Taken down in the reverse of the building order, because the model was given the list
        // and the list was given the retry object.
        home.reset();
        list.reset();
        retry.reset();
    }

    // The coach's scores: that window's overall score and those days' overall scores.
    void scores(std::optional<qint64> overall, const QList<std::optional<qint64>>& days)
    {
        // Changes just what the next read returns; a report the coach has already loaded stays as
        // it is until it loads again.
        storedScores = ScoresResponse::fromJson(test::coachScores(overall, days)).value();
    }
    CoachData::Links coachLinks()
    {
        CoachData::Links links;
        links.userId = [] { return std::optional<QString>(QStringLiteral("user-1")); };
        links.scores = [this](CancelToken) -> QCoro::Task<ServiceResult<ScoresResponse>> {
            // Counting the reads lets a test tell a new load from a report that is still held.
            ++scoreReads;
            co_return storedScores;
        };
        return links;
    }

    bool signedIn = false;
    bool consented = false;
    QStringList opened;
    ScoresResponse storedScores;
    int scoreReads = 0;
    // Its links use storedScores and scoreReads, so those are declared above it and exist before
    // it does.
    CoachData coach{coachLinks(), *clock};
    std::function<bool()> reask; // the walkthrough's follow-up, once it lands
    Defaults defaults{QDir::homePath() + QStringLiteral("/defaults.json")};
    // Takes the defaults by reference, so it has to be declared after them; the preview and its
    // player below follow the same rule.
    GetStarted steps{defaults, 0};
    FakeAudioPlayer player;
    AudioPreview preview{player};
    std::unique_ptr<HistoryRetry> retry;
    std::unique_ptr<HistoryList> list;
    std::unique_ptr<HomeModel> home;
};

TEST_F(HomeModelTest, FiguresNeedAnAccountAndTheShareNeedsRecentTakes)
{
    // Written before the account is activated, so activation finds these totals on disk.
    put(accountDir() + QStringLiteral("/totals.json"),
        R"({"words":1234,"dictations":3,"seconds":10,"suggestions":0,"activeDays":[]})");
    // Without an active account the figures show a dash even though a totals file exists.
    EXPECT_EQ(home->words(), QStringLiteral("\u2014"));
    EXPECT_EQ(home->saidInEnglish(), QStringLiteral("\u2014"));
    EXPECT_EQ(home->streak(), QStringLiteral("\u2014"));
    store->activate(kAccount);
    EXPECT_EQ(home->words(), QStringLiteral("1.2K"));
    // The totals hold no takes, so the share stays a dash while the streak, with no active days,
    // is a real 0.
    EXPECT_EQ(home->saidInEnglish(), QStringLiteral("\u2014"));
    EXPECT_EQ(home->streak(), QStringLiteral("0"));
    store->record({QStringLiteral("hello there friends"), QStringLiteral("hola there friends"), true}, wav, 1,
                  std::nullopt, false);
    const std::optional<double> share = store->englishShare(clock->now());
    ASSERT_TRUE(share);
    // The expected text is worked out from the store's own share, rounded to a whole percent:
    // 0.666 would read 67%.
    EXPECT_EQ(home->saidInEnglish(), QString::number(qRound(*share * 100)) + QLatin1Char('%'));
    // Recording the take also marked today as active, which lifts the streak from 0 to 1.
    EXPECT_EQ(home->streak(), QStringLiteral("1"));
    EXPECT_EQ(home->levelLine(), QStringLiteral("Dictate a few takes in English to see your level."));
}

TEST_F(HomeModelTest, TheBannerAsksForWhatIsMissing)
{
    // Sign-in comes ahead of consent: both are missing here, yet one is asked for at a time.
    EXPECT_EQ(home->banner(), QStringLiteral("signIn"));
    signedIn = true;
    EXPECT_EQ(home->banner(), QStringLiteral("consent"));
    consented = true;
    EXPECT_EQ(home->banner(), QString());
}

TEST_F(HomeModelTest, TheCoachIsOfferedAgainOnlyWhenTheFollowUpSaysSoAndANewTakeAsksAgain)
{
    store->activate(kAccount);
    // No follow-up is set yet, which must count as no.
    EXPECT_FALSE(home->reasks());
    reask = [this] { return !store->entries().isEmpty(); };
    // The follow-up now exists but the store has no entries, so it still answers no.
    EXPECT_FALSE(home->reasks());
    QSignalSpy changes(home.get(), &HomeModel::changed);
    store->record({QStringLiteral("A first take")}, wav, 1, std::nullopt, false);
    // The new take has to raise the change signal, or the page would have no cue to ask the
    // follow-up again.
    EXPECT_FALSE(changes.isEmpty());
    EXPECT_TRUE(home->reasks());
}

TEST_F(HomeModelTest, AStepNotDoneLeadsWhereItIsDoneAndADoneOneNowhere)
{
    home->openStep(QStringLiteral("openTip"));
    steps.mark(GetStarted::Step::dictate);
    home->openStep(QStringLiteral("dictate"));
    // One entry shows that the finished dictate step opened nothing.
    EXPECT_EQ(opened, QStringList{QStringLiteral("tips")});
    EXPECT_FALSE(steps.isDone(GetStarted::Step::openTip)); // going there marks nothing
}

TEST_F(HomeModelTest, TheLevelBlockShowsTheCoachsBandAndWhereThePersonStarted)
{
    struct Case {
        const char* name;
        std::optional<qint64> overall;
        QList<std::optional<qint64>> days;
        QString line;
        QString upFrom;
        int index;
    };
    // The start is the first day that has a score, so the empty day before 30 is skipped. Bands
    // are compared, not scores: 60 is above 55, but the band is no higher, so there is no line
    // about moving up.
    const Case cases[] = {
        {"no report yet",
         std::nullopt,
         {},
         QStringLiteral("Dictate a few takes in English to see your level."),
         {},
         -1},
        {"a band and a lower start",
         60,
         {std::nullopt, 30},
         QStringLiteral("B2 \u00B7 Upper intermediate"),
         QStringLiteral("Up from A2"),
         3},
        {"a band no higher than the start", 60, {55}, QStringLiteral("B2 \u00B7 Upper intermediate"), {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's report; otherwise it would still count as fresh and the new
        // scores would not be read.
        coach.reset();
        scores(c.overall, c.days);
        // The page showing loads the report when it is stale (it always is after a reset).
        const int reads = scoreReads;
        home->pageShown();
        // Waits for both a new read and the end of loading, since not loading is also true before
        // the load has begun.
        ASSERT_TRUE(QTest::qWaitFor([&] { return scoreReads > reads && !coach.isLoading(); }, 5000));
        EXPECT_EQ(home->levelLine(), c.line);
        EXPECT_EQ(home->levelUpFrom(), c.upFrom);
        EXPECT_EQ(home->levelIndex(), c.index);
        // The bars follow the level once the page refreshes, as it does on every report.
        home->refresh();
        const LevelBarRows& bars = *home->levelBars();
        EXPECT_EQ(bars.bars(), LevelLadder::bars(c.index));
        ASSERT_EQ(bars.rowCount(), 4);
        // Takes an index to a row: 3 becomes row 1. Below 2 it becomes -1, which no row equals or
        // is less than, so all four rows are expected to be ahead.
        const int current = c.index < 2 ? -1 : c.index - 2;
        for (int row = 0; row < 4; ++row) {
            const QModelIndex at = bars.index(row);
            EXPECT_EQ(bars.data(at, LevelBarRows::FillRole).toString(),
                      row == current      ? QStringLiteral("current")
                          : row < current ? QStringLiteral("reached")
                                          : QStringLiteral("ahead"))
                << row;
            EXPECT_EQ(bars.data(at, LevelBarRows::DotRole).toBool(), row == current) << row;
        }
    }
    // Shown again within five minutes, the report is not asked for again.
    const int reads = scoreReads;
    home->pageShown();
    // Gives a load that was merely queued the chance to run, so an unwanted read would show up in
    // the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(scoreReads, reads);
}

} // namespace
