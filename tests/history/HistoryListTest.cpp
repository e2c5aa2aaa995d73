/*
 * Tests the list model behind the history view: its search filter, its overall state and what each
 * row reports. The filter is a static function and is tested on plain entries. The rest runs on a
 * real store with seeded files, a fake player and a manual clock. Tests change the store or call
 * the list, then read the rows back through their roles, so updates from the store to the model
 * are covered as well.
 */
#include "history/HistoryList.h"

#include "fakes/FakeAudioPlayer.h"
#include "history/AudioPreview.h"
#include "history/HistoryFixture.h"
#include "history/HistoryRetry.h"
#include "support/TestClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Only what the filter tests need is set; without a raw text the optional stays absent.
HistoryEntry said(const QString& text, std::optional<QString> raw = std::nullopt)
{
    HistoryEntry e;
    e.id = QUuid::createUuid();
    e.text = text;
    e.rawText = std::move(raw);
    return e;
}

TEST(HistoryListFilter, QueryIsTrimmedAndMatchesTextOrRawTextIgnoringCaseOnly)
{
    const HistoryEntry cafe = said(QStringLiteral("Meet me at the Café tomorrow"));
    const HistoryEntry bill = said(QStringLiteral("Bring the bill"), QStringLiteral("Trae la cuenta"));
    HistoryEntry failed = said({});
    failed.failed = true;
    const QList<HistoryEntry> all{cafe, bill, failed};
    // Shortens each entry to a label, "Brin" for "Bring the bill", so that a failure prints
    // something readable. The failed entry has no text and gets a label of its own.
    auto ids = [](const QList<HistoryEntry>& list) {
        QStringList out;
        for (const auto& e : list)
            out.append(e.text.isEmpty() ? QStringLiteral("(failed)") : e.text.left(4));
        return out;
    };
    // A closed search ignores its query, and one made only of blanks counts as empty, including
    // the no-break space and the em space used here. Tabs and spaces are trimmed from the ends but
    // a line break is not, so "bill\n" finds nothing. Case is ignored but accents are not: "CAFÉ"
    // finds the entry and "cafe" doesn't.
    const struct {
        const char* name;
        bool searching;
        QString query;
        QStringList expected;
    } cases[] = {
        {"closed", false, QStringLiteral("bill"), {"Meet", "Brin", "(failed)"}},
        {"empty", true, QString(), {"Meet", "Brin", "(failed)"}},
        {"blanks", true, QStringLiteral(" \t\u00A0\u2003"), {"Meet", "Brin", "(failed)"}},
        {"trimmed, other case", true, QStringLiteral("  BILL\t"), {"Brin"}},
        {"raw text", true, QStringLiteral("cuenta"), {"Brin"}},
        {"accent counts", true, QStringLiteral("cafe"), {}},
        {"accent as typed", true, QStringLiteral("CAFÉ"), {"Meet"}},
        {"line break kept", true, QStringLiteral("bill\n"), {}},
        {"nothing", true, QStringLiteral("zebra"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(HistoryList::filtered(all, c.searching, c.query)), c.expected) << c.name;
}

class HistoryListTest : public HistoryFixture<ClockTest> {
protected:
    HistoryListTest()
    {
        // The store has to exist first, since the retry and the list are both built on it.
        start();
        retry = std::make_unique<HistoryRetry>(*store, HistoryRetry::Links{});
        HistoryList::Links l;
        // These links read and write the fixture's own members, so a test can see copies without a
        // real clipboard.
        l.keepAudio = [this] { return keep; };
        l.setKeepAudio = [this](bool on) { keep = on; };
        l.copyText = [this](const QString& text) { copies.append(text); };
        list = std::make_unique<HistoryList>(*store, *retry, preview, std::move(l), *clock);
    }
    ~HistoryListTest() override
    {
        // The list was built on the retry and goes before it. Both go before the base class
        // destroys the store.
        list.reset();
        retry.reset();
    }
    QVariant at(int row, HistoryList::Role role) const { return list->data(list->index(row), role); }

    bool keep = true;
    QStringList copies;
    FakeAudioPlayer player;
    AudioPreview preview{player};
    std::unique_ptr<HistoryRetry> retry;
    std::unique_ptr<HistoryList> list;
};

TEST_F(HistoryListTest, ShowsSignedOutEmptyOrTheListAndSearchNeverGivesEmpty)
{
    // Attached before the first activation, so the count at the end covers each change of state.
    QSignalSpy states(list.get(), &HistoryList::stateChanged);
    EXPECT_EQ(list->state(), QStringLiteral("signedOut"));
    store->activate(kAccount);
    EXPECT_EQ(list->state(), QStringLiteral("empty"));
    store->record({QStringLiteral("First words")}, wav, 1, std::nullopt, true);
    EXPECT_EQ(list->state(), QStringLiteral("list"));
    EXPECT_EQ(list->count(), 1);

    list->setSearching(true);
    list->setQuery(QStringLiteral("  nothing like it "));
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->state(), QStringLiteral("list"));
    // Closing the search forgets the query.
    list->toggleSearch();
    // The search was open, so the first toggle closes it. The second opens it again with an empty
    // query, and the one entry is back.
    EXPECT_TRUE(list->query().isEmpty());
    list->toggleSearch();
    EXPECT_EQ(list->count(), 1);

    store->deactivate();
    EXPECT_EQ(list->state(), QStringLiteral("signedOut"));
    // To empty, to list and back to signedOut. The search without matches adds none, because the
    // state stays at list while there are entries.
    EXPECT_EQ(states.size(), 3);
}

TEST_F(HistoryListTest, RowsCarryTheirDaysHeadingAndEdges)
{
    // Two entries from today, one from a day and five minutes ago, one from three days ago. This
    // holds only while the clock's now is at least ten minutes past midnight.
    seed({made(5), made(10), made(60 * 24 + 5), made(60 * 24 * 3)});
    store->activate(kAccount);
    ASSERT_EQ(list->count(), 4);
    // The third and fourth rows are alone in their days, so each is both first and last. The last
    // flag belongs to the day and not the row: both rows of the newest day have it.
    const struct {
        bool first, last, firstDay;
    } expected[] = {{true, false, true}, {false, true, true}, {true, true, false}, {true, true, false}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(at(i, HistoryList::FirstOfDayRole).toBool(), expected[i].first) << i;
        EXPECT_EQ(at(i, HistoryList::LastOfDayRole).toBool(), expected[i].last) << i;
        EXPECT_EQ(at(i, HistoryList::FirstDayRole).toBool(), expected[i].firstDay) << i;
    }
    EXPECT_TRUE(at(0, HistoryList::DayLabelRole).toString().startsWith(QStringLiteral("Today")));
    EXPECT_TRUE(at(2, HistoryList::DayLabelRole).toString().startsWith(QStringLiteral("Yesterday")));
}

TEST_F(HistoryListTest, ViewStateStaysWithItsEntryAsOthersComeAndGo)
{
    HistoryEntry spoken = made(10, QStringLiteral("hello"));
    spoken.rawText = QStringLiteral("hola");
    seed({spoken});
    store->activate(kAccount);
    list->toggleSpoken(0);
    EXPECT_EQ(at(0, HistoryList::SpokenRole).toString(), QStringLiteral("hola"));
    // The new entry takes row 0 and moves the old one to row 1. View state kept by row number
    // would now show on the wrong entry.
    store->record({QStringLiteral("Newer words")}, wav, 1, std::nullopt, true);
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(at(0, HistoryList::SpokenRole).toString().isEmpty());
    EXPECT_EQ(at(1, HistoryList::SpokenRole).toString(), QStringLiteral("hola"));
}

TEST_F(HistoryListTest, CopyPutsTheDeliveredTextAndATickForOnePointTwoSeconds)
{
    HistoryEntry spoken = made(10, QStringLiteral("hello"));
    spoken.rawText = QStringLiteral("hola");
    HistoryEntry failed = made(20, {}, true, true);
    seed({spoken, failed});
    store->activate(kAccount);
    list->copy(0);
    // The text is copied and not the raw "hola", even though the entry has both.
    EXPECT_EQ(copies, QStringList{QStringLiteral("hello")});
    EXPECT_TRUE(at(0, HistoryList::CopiedRole).toBool());
    clock->advance(600);
    list->copy(0); // a second copy: the first to finish clears the tick
    // The first copy's 1200 ms have run for 1199 here and end with the next step. The second copy
    // would have lasted until 1800.
    clock->advance(599);
    EXPECT_TRUE(at(0, HistoryList::CopiedRole).toBool());
    clock->advance(1);
    EXPECT_FALSE(at(0, HistoryList::CopiedRole).toBool());
    // A failed take offers no copy.
    list->copy(1);
    // Both come from the first row, which was copied twice.
    EXPECT_EQ(copies.size(), 2);
}

TEST_F(HistoryListTest, ClearingAsksFirstAndKeepAudioOffDropsPlayButtonsButFailedOnes)
{
    // Both entries have a recording, so only the failed flag can explain why one keeps its play
    // button below.
    seed({made(5, QStringLiteral("one"), false, true), made(6, {}, true, true)});
    store->activate(kAccount);
    EXPECT_TRUE(at(0, HistoryList::CanPlayRole).toBool());
    store->discardAllAudio(); // what the settings do when keep-audio goes off
    EXPECT_FALSE(at(0, HistoryList::CanPlayRole).toBool());
    EXPECT_TRUE(at(1, HistoryList::CanPlayRole).toBool());

    // Raising or lowering the question deletes nothing; only confirmClear() does, and it also
    // takes the question down.
    list->setConfirmingClear(true);
    EXPECT_EQ(list->count(), 2);
    list->setConfirmingClear(false);
    EXPECT_EQ(list->count(), 2);
    list->setConfirmingClear(true);
    list->confirmClear();
    EXPECT_FALSE(list->confirmingClear());
    EXPECT_EQ(list->state(), QStringLiteral("empty"));
}

TEST_F(HistoryListTest, PlayShowsOnTheRowThatPlays)
{
    // Both need their WAV files, which seed() writes because hasAudio is set.
    seed({made(5, QStringLiteral("one"), false, true), made(6, QStringLiteral("two"), false, true)});
    store->activate(kAccount);
    list->togglePlay(0);
    EXPECT_TRUE(at(0, HistoryList::PlayingRole).toBool());
    // The rows share one preview, which plays one recording at a time, so starting this one clears
    // the mark on the other.
    list->togglePlay(1);
    EXPECT_FALSE(at(0, HistoryList::PlayingRole).toBool());
    EXPECT_TRUE(at(1, HistoryList::PlayingRole).toBool());
    // The recording ends by itself here, and the row has to follow without a call to the list.
    player.finish();
    EXPECT_FALSE(at(1, HistoryList::PlayingRole).toBool());
}

} // namespace
