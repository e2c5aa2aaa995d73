// The pro-tip policy on values: the registry's builds, the events' kinds, the days of a moment,
// the ledger's bookkeeping, the pacing rules and the decision among candidates.
#include "coach/TipCoordinator.h"

#include <gtest/gtest.h>

using namespace vq;
namespace TC = TipCoordinator;

namespace {

// Every moment in this suite is read in this one zone, so the expected days do not depend on the
// zone of the machine that runs the tests.
const QTimeZone kBerlin("Europe/Berlin");

// A moment in Berlin.
TipNow at(int y, int mo, int d, int h = 12, int mi = 0, int s = 0)
{
    // Noon as the default hour keeps a bare date twelve hours from midnight on either side, so
    // tests that name no hour cannot slip into a neighbouring day.
    return TipNow::at(QDateTime(QDate(y, mo, d), QTime(h, mi, s), kBerlin), kBerlin);
}

// Adds elapsed time, not calendar time: 86400 is the same hour on the next day only while the
// zone's offset stays put, which holds for the January dates used here. The product is taken
// before the cast, so fractions survive down to a millisecond, and a negative value goes back in
// time.
TipNow later(const TipNow& now, double seconds)
{
    return TipNow::at(now.date.addMSecs(qint64(seconds * 1000)), kBerlin);
}

QString key(ProTipID id) { return toWire(id); }

// The baseline in which the tips of an idle pill may apply. Tests copy it and change one fact, so
// a refusal can be traced to that fact; fields not set here keep the defaults of TipContext.
TipContext idleContext()
{
    TipContext c;
    c.tipsEnabled = true;
    c.translateAvailable = true;
    c.barResident = true;
    return c;
}

// Adds a running take and the two key labels to the idle baseline. The long-hold tip takes its
// press from handsFreePress and its held key from heldKey, so a test that clears the first gets
// the other form of that tip.
TipContext recordingContext()
{
    TipContext c = idleContext();
    c.recording = true;
    c.heldKey = QStringLiteral("Right Ctrl");
    c.handsFreePress = QStringLiteral("Space");
    return c;
}

// Sets nothing but the selection, so no other after-take tip gets its facts from this evidence.
// Four words is the smallest count that yields the transforms tip.
TakeEvidence selectionEvidence(int words)
{
    TakeEvidence e;
    e.selectedWords = words;
    return e;
}

// A ledger that has shown `id` once at `when`.
TipLedger shownOnce(ProTipID id, const TipNow& when)
{
    // Goes through applying() instead of filling fields by hand, so the showing count, the day's
    // entry and the last showing agree as they would after a real showing.
    return TipLedger::empty().applying(TipLedger::Outcome::shown, id, when);
}

} // namespace

// An event may stand for several kinds at once or for none. An empty set is a valid answer: a take
// started at the key, for example, is an event that no bar tip should react to.
TEST(TipEventTest, KindsOfEachEvent)
{
    using K = TipEventKind;
    // The two flags of translateSwitched() are independent: the first adds the turned-on kind, the
    // second the on-the-bar kind. The four combinations therefore give two kinds, one, one and
    // none. A transform gives the general kind plus the one of its own.
    const struct {
        TipEvent event;
        TipEventKinds kinds;
    } rows[] = {
        {TipEvent::takeStarted(true), {K::takeStartedFromBar}},
        {TipEvent::takeStarted(false), {}},
        {TipEvent::takeFinished({}), {K::takeFinished}},
        {TipEvent::translateSwitched(true, true), {K::translateTurnedOn, K::translateSwitchedOnBar}},
        {TipEvent::translateSwitched(false, true), {K::translateSwitchedOnBar}},
        {TipEvent::translateSwitched(true, false), {K::translateTurnedOn}},
        {TipEvent::translateSwitched(false, false), {}},
        {TipEvent::handsFreeUsed(true), {K::handsFreeByKey}},
        {TipEvent::handsFreeUsed(false), {}},
        {TipEvent::transformUsed(TipTransform::polish), {K::transformUsed, K::polishUsed}},
        {TipEvent::transformUsed(TipTransform::nativize), {K::transformUsed, K::nativizeUsed}},
        {TipEvent::keyHeld(), {K::keyHeld}},
        {TipEvent::pointerRested(), {K::pointerRestedOnCoachLine}},
        {TipEvent::barOpened(), {K::barOpened}},
        {TipEvent::idle(), {K::idle}},
        {TipEvent::pasteUsed(), {K::pasteUsed}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.event.kinds(), row.kinds) << int(row.event.kind());
}

TEST(TipNowTest, DaysFollowTheZoneAroundMidnightAndDaylightSaving)
{
    // The instants are written in UTC so that the conversion itself is under test: 22:59:59 UTC is
    // 23:59:59 in Berlin, one second before the day changes.
    const struct {
        QDateTime utc;
        const char* today;
        const char* yesterday;
    } rows[] = {
        // 23:59:59 and 00:00:00 in Berlin (UTC+1 in winter).
        {QDateTime(QDate(2026, 1, 15), QTime(22, 59, 59), QTimeZone::utc()), "2026-01-15", "2026-01-14"},
        {QDateTime(QDate(2026, 1, 15), QTime(23, 0, 0), QTimeZone::utc()), "2026-01-16", "2026-01-15"},
        // New year, and the day after the 29th of February.
        {QDateTime(QDate(2025, 12, 31), QTime(23, 30), QTimeZone::utc()), "2026-01-01", "2025-12-31"},
        {QDateTime(QDate(2028, 3, 1), QTime(8, 0), QTimeZone::utc()), "2028-03-01", "2028-02-29"},
        // The 23-hour day of the spring change (29 March 2026) and the 25-hour day of the autumn
        // one (25 October 2026): midnight is at 23:00 UTC before and 22:00 UTC after.
        {QDateTime(QDate(2026, 3, 28), QTime(23, 30), QTimeZone::utc()), "2026-03-29", "2026-03-28"},
        {QDateTime(QDate(2026, 3, 29), QTime(21, 59), QTimeZone::utc()), "2026-03-29", "2026-03-28"},
        {QDateTime(QDate(2026, 3, 29), QTime(22, 0), QTimeZone::utc()), "2026-03-30", "2026-03-29"},
        {QDateTime(QDate(2026, 10, 25), QTime(22, 59), QTimeZone::utc()), "2026-10-25", "2026-10-24"},
        {QDateTime(QDate(2026, 10, 25), QTime(23, 0), QTimeZone::utc()), "2026-10-26", "2026-10-25"},
    };
    // Yesterday has to be a calendar step, not 24 hours back. At 22:00 UTC on 29 March Berlin
    // reads 00:00 on the 30th; 24 hours earlier it read 23:00 on the 28th, which would skip the
    // 29th. In autumn the error goes the other way: from 23:59 on 25 October, 24 hours back is
    // 00:59 on the same day.
    for (const auto& row : rows) {
        const TipNow now = TipNow::at(row.utc, kBerlin);
        // Days are year-month-day text with leading zeros, so sorting them as strings sorts them
        // by date; the ledger's day lists rely on that.
        EXPECT_EQ(now.today, QLatin1String(row.today)) << row.utc.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(now.yesterday, QLatin1String(row.yesterday)) << row.utc.toString(Qt::ISODate).toStdString();
        // QDateTime compares instants, so this holds whichever zone the stored moment is expressed
        // in.
        EXPECT_EQ(now.date, row.utc);
    }
}

TEST(TipRegistryTest, TwelveTipsInOrderEachFoundByItsId)
{
    const QList<TipDef>& all = TipRegistry::all();
    // Fatal on purpose: the fixed positions 1 and 11 below are read without a further check.
    ASSERT_EQ(all.size(), 12);
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_EQ(TipRegistry::index(all[i].id), i);
        // Compares addresses: def() has to hand out the registry's own entry, not a copy. The
        // pacing tests below keep such references in their tables.
        EXPECT_EQ(&TipRegistry::def(all[i].id), &all[i]);
        // The wire names serve as keys in the ledger, so each must lead back to the id it came
        // from.
        EXPECT_EQ(fromWire<ProTipID>(toWire(all[i].id)), all[i].id);
    }
    // Positions matter because decide() settles a full tie by registry order; moving an entry can
    // change which tip is shown.
    EXPECT_EQ(all[1].id, ProTipID::transformsAfterSelection);
    EXPECT_EQ(all[11].id, ProTipID::transformNativize);
    // A spelling that is no wire name gives an empty result instead of the nearest match.
    EXPECT_FALSE(fromWire<ProTipID>(u"LongHold"));
    // Only the two after-take pill tips go ahead of the coach; only clickToOpen is exempt.
    for (const TipDef& def : all) {
        EXPECT_EQ(def.outranksCoach, def.id == ProTipID::mixedLanguage || def.id == ProTipID::transformsAfterSelection);
        EXPECT_EQ(def.budgetExempt, def.id == ProTipID::clickToOpen);
    }
}

TEST(TipRegistryTest, BuildsApplyOnlyWhenTheirFactsHold)
{
    const TipContext idle = idleContext();
    // Calls a build directly with an event and a context. No ledger and no time are passed, so
    // this test covers the facts a tip needs and leaves pacing to the tests further down.
    const auto build = [](ProTipID id, const TipEvent& event, const TipContext& context) {
        return TipRegistry::def(id).build(event, context);
    };
    // More than three selected words at the cursor.
    EXPECT_FALSE(build(ProTipID::transformsAfterSelection, TipEvent::takeFinished(selectionEvidence(3)), idle));
    // The two calls pin the edge: three words give nothing, four give the tip.
    EXPECT_EQ(build(ProTipID::transformsAfterSelection, TipEvent::takeFinished(selectionEvidence(4)), idle),
              ProTip::transformsAfterSelection());

    // Mixed language: the first of each said word, three at most, in order.
    TakeEvidence mixed;
    mixed.otherLanguage = QStringLiteral("es");
    // Five gaps with one repeat. Without the repeat the words are casa, perro, gato and mesa, and
    // the limit of three then drops mesa. Cutting to three before removing repeats would leave
    // just casa and perro.
    for (const char* said : {"casa", "perro", "casa", "gato", "mesa"})
        mixed.gaps.append({QString::fromLatin1(said), QStringLiteral("x")});
    const auto words = build(ProTipID::mixedLanguage, TipEvent::takeFinished(mixed), idle)->words();
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ((QStringList{words[0].said, words[1].said, words[2].said}),
              (QStringList{QStringLiteral("casa"), QStringLiteral("perro"), QStringLiteral("gato")}));
    // Each of the three copies spoils one condition and keeps the others, so the tip needs all of
    // them: translation off, another language known, and at least one gap.
    TakeEvidence translating = mixed;
    translating.translateOn = true;
    TakeEvidence noLanguage = mixed;
    noLanguage.otherLanguage.reset();
    TakeEvidence noGaps = mixed;
    noGaps.gaps.clear();
    for (const TakeEvidence& e : {translating, noLanguage, noGaps})
        EXPECT_FALSE(build(ProTipID::mixedLanguage, TipEvent::takeFinished(e), idle));

    // The long hold carries the press label; without one it has a card asking for a shortcut.
    TipContext unbound = recordingContext();
    // The held key stays set, so the missing hands-free press alone makes the difference between
    // the two results.
    unbound.handsFreePress.reset();
    const auto bound = build(ProTipID::longHold, TipEvent::keyHeld(), recordingContext());
    const auto without = build(ProTipID::longHold, TipEvent::keyHeld(), unbound);
    EXPECT_EQ(bound, ProTip::longHold(QStringLiteral("Space"), QStringLiteral("Right Ctrl")));
    EXPECT_FALSE(bound->detail());
    // Fatal, because the next line dereferences the result. The detail is what turns the tip into
    // a card, and the bound form must not have one.
    ASSERT_TRUE(without && without->detail());
    EXPECT_FALSE(without->press());

    // Paste from the bar needs a copied take and the bar on screen.
    TakeEvidence copied;
    // The copied take is the fact from the event, the bar on screen the one from the context. The
    // three calls below have both, then lose the bar, then lose the copy.
    copied.copiedNoTarget = true;
    TipContext noBar = idle;
    noBar.barResident = false;
    EXPECT_TRUE(build(ProTipID::pasteFromBar, TipEvent::takeFinished(copied), idle));
    EXPECT_FALSE(build(ProTipID::pasteFromBar, TipEvent::takeFinished(copied), noBar));
    EXPECT_FALSE(build(ProTipID::pasteFromBar, TipEvent::takeFinished({}), idle));
}

TEST(TipLedgerTest, OutcomesRetireAtTheirCounts)
{
    using O = TipLedger::Outcome;
    const TipNow now = at(2026, 1, 15);
    const QString hold = key(ProTipID::longHold);

    // A first dismissal is counted but does not retire the tip, and it is no showing: pacing still
    // allows the same tip at the same moment. The second dismissal retires it.
    const TipLedger once = TipLedger::empty().applying(O::dismissed, ProTipID::longHold, now);
    EXPECT_FALSE(once.retired.contains(hold));
    EXPECT_TRUE(TC::paced(TipRegistry::def(ProTipID::longHold), once, now));
    EXPECT_TRUE(once.applying(O::dismissed, ProTipID::longHold, now).retired.contains(hold));

    // Acting on a tip retires it at once and leaves both counters empty.
    const TipLedger acted = TipLedger::empty().applying(O::acted, ProTipID::longHold, now);
    EXPECT_EQ(acted.retired, QSet<QString>{hold});
    EXPECT_TRUE(acted.showings.isEmpty() && acted.dismissals.isEmpty());

    TipLedger shown = TipLedger::empty();
    // The check runs before each showing, so it sees 0, 1 and 2 showings; the third one retires
    // the tip. applying() records what it is given and does not ask the pacing rules, which is why
    // the same tip can be entered on three days running.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(shown.retired.contains(hold)) << i;
        shown = shown.applying(O::shown, ProTipID::longHold, later(now, i * 86400.0));
    }
    EXPECT_TRUE(shown.retired.contains(hold));
    EXPECT_EQ(shown.showings.value(hold), 3);
    // The third pass has i = 2, so the last showing is two days after the first, on 17 January at
    // noon.
    EXPECT_EQ(shown.lastShownAt, later(now, 2 * 86400.0).seconds());

    // An exempt tip is retired by its first showing and enters no day and no last showing.
    const TipLedger exempt = TipLedger::empty().applying(O::shown, ProTipID::clickToOpen, now);
    EXPECT_EQ(exempt.retired, QSet<QString>{key(ProTipID::clickToOpen)});
    EXPECT_TRUE(exempt.shownDays.isEmpty());
    EXPECT_FALSE(exempt.lastShownAt);
}

TEST(TipLedgerTest, ShowingsKeepTheSevenLatestDaysAndAmbientDaysSorted)
{
    TipLedger ledger;
    // Seven days, out of order and reaching past the showings below on both ends, so that sorting,
    // merging and trimming all have something to do.
    ledger.ambientDays = {QStringLiteral("2026-01-09"), QStringLiteral("2025-12-30"), QStringLiteral("2026-01-02"),
                          QStringLiteral("2026-01-03"), QStringLiteral("2026-01-04"), QStringLiteral("2026-01-05"),
                          QStringLiteral("2026-01-06")};
    // The days from 2 to 6 January are already in the ambient list and must not be entered twice.
    // Day 1 pushes out 30 December, day 7 pushes out the 1st and day 8 the 2nd, which leaves the
    // 3rd to the 9th. Showings after the third are still recorded, although the tip is retired by
    // then.
    for (int day = 1; day <= 8; ++day)
        ledger = ledger.applying(TipLedger::Outcome::shown, ProTipID::transformPolish, at(2026, 1, day));
    QStringList days = ledger.shownDays.keys();
    // Eight showing days are cut to seven by dropping the oldest. The first and last keys are
    // taken as the earliest and latest day, so the map has to give its keys in order.
    EXPECT_EQ(days.size(), 7);
    EXPECT_EQ(days.first(), QStringLiteral("2026-01-02"));
    EXPECT_EQ(days.last(), QStringLiteral("2026-01-08"));
    EXPECT_EQ(ledger.ambientDays,
              (QStringList{QStringLiteral("2026-01-03"), QStringLiteral("2026-01-04"), QStringLiteral("2026-01-05"),
                           QStringLiteral("2026-01-06"), QStringLiteral("2026-01-07"), QStringLiteral("2026-01-08"),
                           QStringLiteral("2026-01-09")}));
}

TEST(TipPacingTest, BudgetSpacingYesterdayAndAmbientRules)
{
    const TipNow noon = at(2026, 1, 15, 12);
    const TipDef& hold = TipRegistry::def(ProTipID::longHold);
    const TipDef& paste = TipRegistry::def(ProTipID::pasteFromBar);
    const TipDef& polish = TipRegistry::def(ProTipID::transformPolish);
    const TipDef& click = TipRegistry::def(ProTipID::clickToOpen);
    // Two budgeted showings at 8:00 and 9:00. The rows ask at 23:00, fourteen hours after the last
    // one, so a refusal comes from the budget and not from the spacing.
    const TipLedger twoToday = shownOnce(ProTipID::longHold, at(2026, 1, 15, 8))
                                   .applying(TipLedger::Outcome::shown, ProTipID::translateOnBar, at(2026, 1, 15, 9));
    // An id this registry does not know still fills its day: the ambient tip is refused although
    // the tip cannot be looked up.
    TipLedger unknownToday;
    unknownToday.shownDays[noon.today] = {QStringLiteral("someFutureTip")};
    // Holds the day in the ambient list alone, with no showing and no last time, so the refusal
    // comes from that list.
    TipLedger ambientDayTaken;
    ambientDayTaken.ambientDays = {noon.today};
    TipLedger retired;
    retired.retired = {key(ProTipID::longHold)};
    TipLedger future;
    future.lastShownAt = later(noon, 86400).seconds();

    // Spacing is 2700 seconds, and the edge itself is allowed: 2699 is refused, 2700 passes. The
    // ambient rule works one way: after a showing at 8:00 an ambient tip is refused at noon, while
    // an event tip may follow an ambient one. The rows for yesterday's tip lie sixteen hours
    // apart, which rules out spacing as the cause.
    const struct {
        const char* name;
        // A reference into the registry's list, so each row uses the real definition with its own
        // flags.
        const TipDef& def;
        TipLedger ledger;
        TipNow now;
        bool paced;
    } rows[] = {
        {"empty ledger", hold, TipLedger::empty(), noon, true},
        {"empty ledger, ambient", polish, TipLedger::empty(), noon, true},
        {"retired", hold, retired, noon, false},
        {"third tip of the day, hours later", paste, twoToday, at(2026, 1, 15, 23), false},
        {"exempt tip beyond the budget", click, twoToday, at(2026, 1, 15, 23), true},
        {"2699 s after the last", paste, shownOnce(ProTipID::longHold, noon), later(noon, 2699), false},
        {"2700 s after the last", paste, shownOnce(ProTipID::longHold, noon), later(noon, 2700), true},
        {"yesterday's tip", hold, shownOnce(ProTipID::longHold, at(2026, 1, 14, 20)), noon, false},
        {"another tip than yesterday's", paste, shownOnce(ProTipID::longHold, at(2026, 1, 14, 20)), noon, true},
        {"ambient after an event tip today", polish, shownOnce(ProTipID::longHold, at(2026, 1, 15, 8)), noon, false},
        {"ambient after an ambient tip today", polish, shownOnce(ProTipID::barItself, at(2026, 1, 15, 8)), noon, false},
        {"ambient after an unknown tip today", polish, unknownToday, noon, false},
        {"ambient day already taken", polish, ambientDayTaken, noon, false},
        {"event tip after an ambient tip today", paste, shownOnce(ProTipID::transformPrompt, at(2026, 1, 15, 8)), noon,
         true},
        {"last showing a day ahead", paste, future, noon, false},
    };
    // paced() sees neither event nor context, so a row says whether a tip may show now, not
    // whether its facts apply.
    for (const auto& row : rows)
        EXPECT_EQ(TC::paced(row.def, row.ledger, row.now), row.paced) << row.name;
}

TEST(TipPacingTest, AFutureLastShowingHoldsTipsBackOnlyFortyFiveMinutes)
{
    const TipNow noon = at(2026, 1, 15, 12);
    TipLedger ahead;
    // Such a time can come from a clock that was set back. paced() alone refuses while the last
    // showing lies ahead, which here would mean waiting out three days.
    ahead.lastShownAt = later(noon, 3 * 86400).seconds();
    // retiring() pulls the last showing back to the present moment, so the usual 2700 seconds
    // count from noon. It has to run before paced() for that to take effect.
    const TipLedger mended = TC::retiring(TipEvent::idle(), ahead, noon);
    EXPECT_EQ(mended.lastShownAt, noon.seconds());
    const TipDef& paste = TipRegistry::def(ProTipID::pasteFromBar);
    EXPECT_FALSE(TC::paced(paste, mended, later(noon, 2699)));
    EXPECT_TRUE(TC::paced(paste, mended, later(noon, 2700)));
    // A past last showing is left as it is.
    TipLedger past;
    past.lastShownAt = later(noon, -60).seconds();
    EXPECT_EQ(TC::retiring(TipEvent::idle(), past, noon), past);
}

TEST(TipRetiringTest, EventsRetireTheirTipsAndOnlyThose)
{
    const TipNow now = at(2026, 1, 15);
    // Starts from an empty ledger, so the ids returned come from the one event. They are sorted
    // because a QSet has no fixed order; expected lists with two ids must therefore be written in
    // sorted order.
    const auto retiredBy = [&](const TipEvent& event) {
        QStringList ids(TC::retiring(event, TipLedger::empty(), now).retired.values());
        ids.sort();
        return ids;
    };
    // Using the switch on the bar retires the bar's tip even when it turns translation off.
    // Turning translation on elsewhere retires the mixed-language tip instead.
    EXPECT_EQ(retiredBy(TipEvent::translateSwitched(false, true)), QStringList{key(ProTipID::translateOnBar)});
    EXPECT_EQ(retiredBy(TipEvent::translateSwitched(true, false)), QStringList{key(ProTipID::mixedLanguage)});
    EXPECT_EQ(retiredBy(TipEvent::handsFreeUsed(true)),
              (QStringList{key(ProTipID::barHandsFree), key(ProTipID::longHold)}));
    // One transform retires its own tip and the general one about transforms; the tips for the
    // other transforms stay.
    EXPECT_EQ(retiredBy(TipEvent::transformUsed(TipTransform::prompt)),
              (QStringList{key(ProTipID::transformPrompt), key(ProTipID::transformsAfterSelection)}));
    EXPECT_EQ(retiredBy(TipEvent::barOpened()), QStringList{key(ProTipID::barItself)});
    EXPECT_EQ(retiredBy(TipEvent::pasteUsed()), QStringList{key(ProTipID::pasteFromBar)});
    // Holding the key brings up the long-hold tip but does not show that its advice was taken, so
    // nothing is retired. The same goes for hands-free use that did not come from the key.
    EXPECT_TRUE(retiredBy(TipEvent::keyHeld()).isEmpty());
    EXPECT_TRUE(retiredBy(TipEvent::handsFreeUsed(false)).isEmpty());
}

TEST(TipDecisionTest, SurfacesBudgetAndSwitch)
{
    const TipNow noon = at(2026, 1, 15, 12);
    TipContext off = recordingContext();
    off.tipsEnabled = false;
    TipContext shownThisTake = recordingContext();
    shownThisTake.shownThisTake = true;
    TipContext busy = idleContext();
    busy.surfaceBusy = true;
    TipContext recordingHeld = recordingContext();
    TakeEvidence selectedAfterHoldTip = selectionEvidence(5);
    // After the take the context is idle again, so the evidence has to carry the fact that a tip
    // was already shown during it.
    selectedAfterHoldTip.tipShownDuringTake = true;

    // The exempt tip is free of the one-tip-per-take rule, yet it still obeys the switch and stays
    // away during a recording. An ambient tip also needs a pill that is not busy.
    const struct {
        const char* name;
        TipEvent event;
        TipContext context;
        std::optional<ProTipID> tip;
    } rows[] = {
        {"key held while recording", TipEvent::keyHeld(), recordingContext(), ProTipID::longHold},
        {"key held while idle", TipEvent::keyHeld(), idleContext(), std::nullopt},
        {"tips off", TipEvent::keyHeld(), off, std::nullopt},
        {"tips off, exempt tip", TipEvent::pointerRested(),
         [] {
             TipContext c = idleContext();
             c.tipsEnabled = false;
             return c;
         }(),
         std::nullopt},
        {"second budgeted tip in a take", TipEvent::keyHeld(), shownThisTake, std::nullopt},
        {"after-take tip while recording", TipEvent::takeFinished(selectionEvidence(5)), recordingHeld, std::nullopt},
        {"after-take tip", TipEvent::takeFinished(selectionEvidence(5)), idleContext(),
         ProTipID::transformsAfterSelection},
        {"after-take tip after a hold tip", TipEvent::takeFinished(selectedAfterHoldTip), idleContext(), std::nullopt},
        {"exempt tip while recording", TipEvent::pointerRested(), shownThisTake, std::nullopt},
        {"exempt tip idle", TipEvent::pointerRested(),
         [] {
             TipContext c = idleContext();
             c.shownThisTake = true;
             return c;
         }(),
         ProTipID::clickToOpen},
        {"ambient bar tip when idle", TipEvent::idle(), idleContext(), ProTipID::barItself},
        {"ambient bar tip with the pill busy", TipEvent::idle(), busy, std::nullopt},
        {"bar opened: the translate tip wins", TipEvent::barOpened(), idleContext(), ProTipID::translateOnBar},
        {"take started from the bar", TipEvent::takeStarted(true), recordingContext(), ProTipID::barHandsFree},
        {"take started at the key", TipEvent::takeStarted(false), recordingContext(), std::nullopt},
        {"paste used", TipEvent::pasteUsed(), idleContext(), std::nullopt},
    };
    for (const auto& row : rows) {
        // With an empty ledger at noon no pacing rule refuses anything, so each result follows
        // from the event and the context.
        const auto tip = TC::decide(row.event, row.context, TipLedger::empty(), noon);
        EXPECT_EQ(tip ? std::optional(tip->id()) : std::nullopt, row.tip) << row.name;
    }
}

TEST(TipDecisionTest, EqualPrioritiesGoToFewerShowingsThenRegistryOrder)
{
    const TipNow now = at(2026, 1, 15, 12);
    TipContext c = idleContext();
    c.translateOn = true; // the translate tip does not apply: the four transform tips compete
    // The ledgers passed in carry showing counts but no days and no last time. Pacing therefore
    // lets all candidates through, and the choice rests on priority, count and order.
    const auto chosen = [&](const TipLedger& ledger) {
        const auto tip = TC::decide(TipEvent::barOpened(), c, ledger, now);
        return tip ? std::optional(tip->id()) : std::nullopt;
    };
    EXPECT_EQ(chosen(TipLedger::empty()), ProTipID::transformProofread);
    TipLedger ledger;
    // Prompt and nativize are now the two with no showing, and prompt comes first in the registry.
    // Further down the counts are 1, 1, 1 and 2, which hands the choice back to proofread.
    ledger.showings = {{key(ProTipID::transformProofread), 1}, {key(ProTipID::transformPolish), 1}};
    EXPECT_EQ(chosen(ledger), ProTipID::transformPrompt);
    ledger.showings[key(ProTipID::transformPrompt)] = 1;
    ledger.showings[key(ProTipID::transformNativize)] = 2;
    EXPECT_EQ(chosen(ledger), ProTipID::transformProofread);
    // A higher priority wins whatever its showings.
    c.translateOn = false;
    // Two showings against one for proofread: the count is compared among equal priorities and
    // cannot outweigh a higher one.
    ledger.showings[key(ProTipID::translateOnBar)] = 2;
    EXPECT_EQ(chosen(ledger), ProTipID::translateOnBar);
}

TEST(TipDecisionTest, TwoADayThenOnlyTheExemptTip)
{
    TipNow now = at(2026, 1, 15, 9);
    TipLedger ledger;
    const auto show = [&](const TipEvent& event, const TipContext& context) -> std::optional<ProTipID> {
        // The order matters: the event first retires what it makes pointless, then the decision is
        // taken on that ledger, and a tip that was chosen is recorded as shown. Skipping the last
        // step would leave budget and spacing with nothing to count.
        ledger = TC::retiring(event, ledger, now);
        const auto tip = TC::decide(event, context, ledger, now);
        if (tip)
            ledger = ledger.applying(TipLedger::Outcome::shown, tip->id(), now);
        return tip ? std::optional(tip->id()) : std::nullopt;
    };
    EXPECT_EQ(show(TipEvent::keyHeld(), recordingContext()), ProTipID::longHold);
    now = later(now, 3600);
    EXPECT_EQ(show(TipEvent::takeFinished(selectionEvidence(9)), idleContext()), ProTipID::transformsAfterSelection);
    // It is now 13:00, three hours after the second tip, so spacing would allow a third; the
    // budget of two a day refuses it. The exempt tip still shows.
    now = later(now, 3 * 3600);
    EXPECT_EQ(show(TipEvent::barOpened(), idleContext()), std::nullopt);
    EXPECT_EQ(show(TipEvent::pointerRested(), idleContext()), ProTipID::clickToOpen);
    EXPECT_EQ(show(TipEvent::pointerRested(), idleContext()), std::nullopt); // retired by its showing
    // The next day the bar's tip may show; the tips of yesterday may not.
    now = at(2026, 1, 16, 10);
    // The long-hold tip was shown on the 15th and must skip the 16th. Opening the bar on the 15th
    // showed nothing, so the translate tip is still free.
    EXPECT_EQ(show(TipEvent::keyHeld(), recordingContext()), std::nullopt);
    EXPECT_EQ(show(TipEvent::barOpened(), idleContext()), ProTipID::translateOnBar);
}
