/*
 * Checks the running totals of a dictation history, the list of coaching suggestions drawn from
 * its entries, and the word counting behind the English share. Days are fed to the totals out of
 * order and read back as a day list, a streak and JSON. Entries with and without a tip go through
 * one conversion whose order and fallbacks are compared. The tests share no state, just a small
 * date helper, so they can run in any order.
 */
#include "history/HistoryTotals.h"
#include "core/WordCount.h"
#include "history/HistorySuggestion.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The hour defaults to noon and matters just where a test needs two moments on one calendar day.
QDateTime at(int month, int day, int hour = 12) { return QDateTime(QDate(2026, month, day), QTime(hour, 0)); }

} // namespace

TEST(HistoryTotalsTest, ActiveDaysStayUniqueSortedAndTheLatest400)
{
    HistoryTotals t;
    t.noteActive(at(3, 2));
    t.noteActive(at(3, 1));
    // Same day as the first call but at 23:00, so it must not add a second entry.
    t.noteActive(at(3, 2, 23));
    // The keys are year-month-day with leading zeros, so sorting them as text also sorts them by
    // date.
    EXPECT_EQ(t.activeDays, (QStringList{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02")}));

    HistoryTotals full;
    const QDate first(2025, 1, 1);
    // Offsets 0 to 399 fill the list exactly to its limit without dropping a day.
    for (int i = 0; i < 400; ++i)
        full.noteActive(QDateTime(first.addDays(i), QTime(12, 0)));
    ASSERT_EQ(full.activeDays.size(), 400);
    // Older than every day kept: dropped again at once.
    HistoryTotals older = full;
    older.noteActive(QDateTime(first.addDays(-1), QTime(12, 0)));
    EXPECT_EQ(older, full);
    // The 401st new day drops the oldest.
    full.noteActive(QDateTime(first.addDays(400), QTime(12, 0)));
    EXPECT_EQ(full.activeDays.size(), 400);
    // Offset 0 has gone, so offset 1 is now the oldest and offset 400 the newest.
    EXPECT_EQ(full.activeDays.first(), HistoryTotals::key(first.addDays(1)));
    EXPECT_EQ(full.activeDays.last(), HistoryTotals::key(first.addDays(400)));
}

TEST(HistoryTotalsTest, StreakCountsBackFromTodayOrYesterday)
{
    const QDate today(2026, 3, 10);
    // A negative daysAgo is a day in the future: -1 becomes addDays(1), which is tomorrow.
    struct Case {
        QList<int> daysAgo;
        int streak;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, 4}, {{1, 2}, 2}, // ends yesterday: still counts today
        {{2}, 0}, // the day before yesterday alone
        {{}, 0},           {{0, 2, 3}, 1}, // a gap ends it
        {{-1, 0, 1}, 2}, // tomorrow, from a clock set back a day: not counted until it comes
        {{-1}, 0},
    };
    for (const Case& c : cases) {
        HistoryTotals t;
        for (int ago : c.daysAgo)
            t.noteActive(QDateTime(today.addDays(-ago), QTime(8, 0)));
        EXPECT_EQ(t.streakDays(today), c.streak) << t.activeDays.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(HistoryTotalsTest, JsonNeedsAllFiveKeys)
{
    // The fractional 4.5 makes the round trip fail if that figure is cut to a whole number.
    HistoryTotals t{12, 3, 4.5, 2, {QStringLiteral("2026-01-15")}};
    EXPECT_EQ(HistoryTotals::fromJson(t.toJson()).value(), t);
    for (const char* key : {"words", "dictations", "seconds", "suggestions", "activeDays"}) {
        // Starts again from the full object on each pass, so exactly one key is missing each time.
        QJsonObject o = t.toJson();
        o.remove(QLatin1String(key));
        EXPECT_FALSE(HistoryTotals::fromJson(o).ok()) << key;
    }
}

TEST(HistorySuggestionTest, TipFirstThenAsidesByScoreWithTheTranscript)
{
    HistoryEntry e;
    e.id = QUuid::createUuid();
    e.text = QStringLiteral("Typed text.");
    e.rawText = QStringLiteral("said text");
    e.createdAt = at(1, 15);
    e.tip = CoachTip{CoachTipKind::grammar,
                     3,
                     QStringLiteral("a"),
                     QStringLiteral("b"),
                     QStringLiteral("H"),
                     QStringLiteral("E"),
                     {QStringLiteral("alt")},
                     std::nullopt,
                     std::nullopt};
    auto aside = [](int score, const char* before) {
        CoachAside a;
        a.kind = CoachTipKind::vocabulary;
        a.score = score;
        a.before = QLatin1String(before);
        a.after = QStringLiteral("x");
        return a;
    };
    // Scores are stored lowest first to prove the sorting, and the two fives must keep their
    // stored order.
    e.also = {aside(1, "low"), aside(5, "first five"), aside(5, "second five")};
    // Keeps the tip but has neither raw text nor asides, so it yields one suggestion and has to
    // take its transcript from the typed text.
    HistoryEntry plain = e;
    plain.id = QUuid::createUuid();
    plain.rawText.reset();
    plain.also.clear();
    // Still carries three asides, yet without a tip the entry must yield nothing.
    HistoryEntry none = e;
    none.tip.reset();

    const QList<HistorySuggestion> list = HistorySuggestion::from({e, none, plain});
    // Four come from the first entry (a tip and three asides), none from the second and one from
    // the third. The fixed indexes below rely on this size, so the test stops here if it is wrong.
    ASSERT_EQ(list.size(), 5);
    QStringList befores;
    for (const auto& s : list)
        befores << s.before;
    EXPECT_EQ(befores,
              (QStringList{QStringLiteral("a"), QStringLiteral("first five"), QStringLiteral("second five"),
                           QStringLiteral("low"), QStringLiteral("a")}));
    EXPECT_EQ(list[0].transcript, QStringLiteral("said text"));
    EXPECT_EQ(list[0].alternatives, QStringList{QStringLiteral("alt")});
    EXPECT_TRUE(list[1].alternatives.isEmpty());
    EXPECT_EQ(list[4].transcript, QStringLiteral("Typed text."));
    // The id is the entry's id, the kind, the before text and the after text joined by bars, so
    // the same suggestion gets the same id each time it is built.
    EXPECT_EQ(list[0].id(), HistoryEntry::canonical(e.id) + QStringLiteral("|grammar|a|b"));
}

TEST(WordCountTest, WordsAndEnglishShare)
{
    struct Case {
        const char* text;
        int words;
    };
    // Han characters and Hangul syllables count one each, so a Latin word followed by two Han
    // characters makes 3. An emoji run counts as one word, and attached punctuation adds nothing.
    const Case cases[] = {
        {"", 0},       {"   ", 0},    {"one two three", 3}, {"漢字漢字", 4},    {"word漢字", 3},
        {"한국어", 3}, {"hello,", 1}, {"😀😀😀", 1},           {"line\nbreak", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordCount::words(QString::fromUtf8(c.text)), c.words) << c.text;
    // Words come out in lower case with inner apostrophes and hyphens kept, while outer
    // punctuation, digits and Cyrillic are left out.
    EXPECT_EQ(WordCount::latinWords(QStringLiteral("«Don't» 42 привет co-op!")),
              (QStringList{QStringLiteral("don't"), QStringLiteral("co-op")}));
    // The doubled word matches once and the last word once, giving 2; case and the comma make no
    // difference.
    EXPECT_EQ(WordCount::englishWordsKept(QStringLiteral("okay okay fine"), QStringLiteral("Okay, it is fine")), 2);

    const QDateTime since = at(1, 10);
    const QList<EnglishShare::Take> takes{
        {QStringLiteral("one two three four"), std::nullopt, false, at(1, 11)},
        // Translated: of four words, only "okay" was said in English.
        {QStringLiteral("okay let us go"), QStringLiteral("okay vamos"), true, at(1, 12)},
        // Translated without what was said: counts in the total only.
        {QStringLiteral("two words"), std::nullopt, true, at(1, 12)},
        {QStringLiteral("too old to count"), std::nullopt, false, at(1, 9)},
        {QString(), std::nullopt, false, at(1, 12)},
    };
    // The first take gives 4 of 4, the second 1 of 4 and the third 0 of 2, which makes 5 of 10.
    // The old take and the empty one add to neither side.
    EXPECT_DOUBLE_EQ(*EnglishShare::share(takes, since), 5.0 / 10.0);
    // With no take since that date there is nothing to divide by, so the result is no value rather
    // than zero.
    EXPECT_EQ(EnglishShare::share(takes, at(2, 1)), std::nullopt);
}
