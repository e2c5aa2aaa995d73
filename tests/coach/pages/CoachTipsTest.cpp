// The tips tab's list over the history: the signed-out and empty states, the findings newest take
// first with their day blocks, a new take showing at once, and a row opening its take's card.
#include "coach/pages/CoachTips.h"

#include "history/HistoryFixture.h"
#include "support/TestClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// The model runs over a real history store that starts signed out; a test seeds entries first and
// then activates the account, so the list is built from what is already there.
class CoachTipsTest : public HistoryFixture<ClockTest> {
protected:
    CoachTipsTest()
    {
        start();
        CoachTips::Links l;
        // Stands in for the window's suggestions card: the ids of opened takes are appended to
        // `opened` in the order of the calls.
        l.showSuggestionsCard = [this](const QUuid& id) { opened.append(id); };
        tips = std::make_unique<CoachTips>(store.get(), std::move(l), *clock);
    }
    // The model holds a bare pointer to the base's store and a link that writes to `opened`, so it
    // goes while both still exist.
    ~CoachTipsTest() override { tips.reset(); }

    // A take `minutesAgo` with a lead finding and the given asides.
    HistoryEntry coached(int minutesAgo, const QString& before, QList<CoachAside> also = {}) const
    {
        HistoryEntry e = made(minutesAgo);
        CoachTip tip;
        tip.kind = CoachTipKind::grammar;
        tip.before = before;
        tip.after = before + QStringLiteral(" (better)");
        tip.headline = QStringLiteral("Headline");
        tip.explanation = QStringLiteral("Why");
        e.tip = tip;
        e.also = std::move(also);
        return e;
    }
    // Reads a row the way a view does, through index and role.
    QVariant at(int row, CoachTips::Role role) const { return tips->data(tips->index(row), role); }

    QList<QUuid> opened;
    std::unique_ptr<CoachTips> tips;
};

TEST_F(CoachTipsTest, SignedOutWithoutAnAccountEmptyWithoutFindingsElseTheList)
{
    // Starts counting before the first activation, so the state changes below are all in the
    // count.
    QSignalSpy states(tips.get(), &CoachTips::stateChanged);
    EXPECT_EQ(tips->state(), QStringLiteral("signedOut"));
    seed({made(5)});
    store->activate(kAccount);
    EXPECT_EQ(tips->state(), QStringLiteral("empty"));
    EXPECT_EQ(tips->rowCount(), 0);
    store->deactivate();
    EXPECT_EQ(tips->state(), QStringLiteral("signedOut"));
    seed({coached(5, QStringLiteral("he go"))});
    store->activate(kAccount);
    EXPECT_EQ(tips->state(), QStringLiteral("list"));
    // Activating gives "empty", deactivating "signedOut", activating again "list": three changes.
    // Seeding while signed out adds none.
    EXPECT_EQ(states.size(), 3);

    // Without a store at all the tab stays signed out.
    const CoachTips none(nullptr, {});
    EXPECT_EQ(none.state(), QStringLiteral("signedOut"));
    EXPECT_EQ(none.rowCount(), 0);
}

TEST_F(CoachTipsTest, FindingsComeNewestTakeFirstInDayBlocksWithTheLeadBeforeItsAsides)
{
    // The asides are passed weakest first, 2 before 5, so the expected order proves sorting, not
    // insertion order. The take at 8 minutes has no finding and gives no row: 3 + 0 + 1 + 1 = 5.
    // The offset 60 * 24 + 5 is the first take's time of day, one day earlier.
    seed({coached(5, QStringLiteral("today one"),
                  {aside(CoachTipKind::phrasing, 2, QStringLiteral("low"), QStringLiteral("x")),
                   aside(CoachTipKind::vocabulary, 5, QStringLiteral("high"), QStringLiteral("y"))}),
          made(8), coached(60 * 24 + 5, QStringLiteral("yesterday")), coached(60 * 24 * 3, QStringLiteral("earlier"))});
    store->activate(kAccount);
    ASSERT_EQ(tips->rowCount(), 5);
    // `first` and `last` mark the ends of a day's block, so a day with a single row has both.
    // `firstDay` holds for each row of the newest day, not just its top one.
    const struct {
        QString before;
        QString kind;
        bool first, last, firstDay;
    } expected[] = {
        {QStringLiteral("today one"), QStringLiteral("grammar"), true, false, true},
        {QStringLiteral("high"), QStringLiteral("vocabulary"), false, false, true},
        {QStringLiteral("low"), QStringLiteral("phrasing"), false, true, true},
        {QStringLiteral("yesterday"), QStringLiteral("grammar"), true, true, false},
        {QStringLiteral("earlier"), QStringLiteral("grammar"), true, true, false},
    };
    for (int row = 0; row < 5; ++row) {
        const auto& e = expected[row];
        EXPECT_EQ(at(row, CoachTips::BeforeRole).toString(), e.before) << row;
        EXPECT_EQ(at(row, CoachTips::KindRole).toString(), e.kind) << row;
        EXPECT_EQ(at(row, CoachTips::FirstOfDayRole).toBool(), e.first) << row;
        EXPECT_EQ(at(row, CoachTips::LastOfDayRole).toBool(), e.last) << row;
        EXPECT_EQ(at(row, CoachTips::FirstDayRole).toBool(), e.firstDay) << row;
    }
    EXPECT_EQ(at(0, CoachTips::DayLabelRole), at(2, CoachTips::DayLabelRole));
    EXPECT_NE(at(0, CoachTips::DayLabelRole), at(3, CoachTips::DayLabelRole));
    EXPECT_FALSE(at(0, CoachTips::TimeRole).toString().isEmpty());
    EXPECT_FALSE(at(0, CoachTips::KindLabelRole).toString().isEmpty());
}

TEST_F(CoachTipsTest, ANewFindingShowsAtOnceAndARowOpensItsTakesCard)
{
    const HistoryEntry plain = made(1);
    const HistoryEntry older = coached(60, QStringLiteral("older"));
    seed({plain, older});
    store->activate(kAccount);
    // The take without a finding is in the history but has no row yet.
    ASSERT_EQ(tips->rowCount(), 1);

    // The coach's finding for the latest take lands on its entry.
    store->attachCoaching(*coached(1, QStringLiteral("newer")).tip, {}, plain.id);
    // No new activation in between: the model has to follow the store's change by itself.
    ASSERT_EQ(tips->rowCount(), 2);
    EXPECT_EQ(at(0, CoachTips::BeforeRole).toString(), QStringLiteral("newer"));

    // The newer finding took row 0 and pushed the older take down to row 1. Rows 2 and -1 lie
    // outside the two rows and must open nothing, so one id is recorded.
    tips->open(1);
    tips->open(2);
    tips->open(-1);
    EXPECT_EQ(opened, QList<QUuid>{older.id});
}

} // namespace
