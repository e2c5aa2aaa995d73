// The text routines under the coach's cards: excerpts of a take, the coach's prose, a gap's
// stressed target, in-place briefs and underlined keywords.
#include "coach/cards/CoachProse.h"
#include "coach/cards/Excerpt.h"
#include "coach/cards/FindingsStack.h"
#include "coach/cards/FindingsStackMetrics.h"
#include "coach/findings/StyledRun.h"
#include "support/TestStrings.h"

#include <gtest/gtest.h>

using namespace vq;
using vq::test::u8;

namespace {

// Checks the coach cards' text routines with tables: each test lists named rows of input and
// expected result, and a loop compares them with EXPECT_EQ, so one failing row is reported by name
// and the rest still run. The small helpers at the top build the styled runs and filler text that
// the expectations are written in. Excerpts are compared as lead, match and tail, and styled text
// as a list of runs, so both the wording and the places where the style changes must agree. The
// last tests check index clamping and the metric sets directly, without a table.
StyledRun plain(const char* text) { return {u8(text)}; }
StyledRun strong(const char* text) { return {u8(text), true}; }
// The flags are positional, strong before underlined, so the false here keeps an underlined run
// from also being strong.
StyledRun underlined(const char* text) { return {u8(text), false, true}; }
const QString ellipsis = QStringLiteral("\u2026");

// "w000 w001 ... " : five-character words, each followed by a space.
QString words(int from, int count)
{
    QString text;
    // Zero padding to three digits keeps each word at five characters with its space, which the
    // offsets in the excerpt rows rely on; an index of 1000 or more would break that.
    for (int i = from; i < from + count; ++i)
        text += QStringLiteral("w%1 ").arg(i, 3, 10, QLatin1Char('0'));
    return text;
}

} // namespace

TEST(ExcerptTest, CutsAWindowAroundTheFirstMatch)
{
    struct Row {
        const char* name;
        QString phrase;
        QString text;
        std::optional<Excerpt> excerpt;
    };
    // The phrase starts at 40 * 5 = 200. The 64 characters after it are its space, twelve whole
    // words (60) and "w05", so the tail snaps back to the end of "w051", and chopped(1) drops the
    // space that words() leaves.
    const QString longText = words(0, 40) + u8("the phrase ") + words(40, 40);
    // With no space to snap to, the cut stays at exactly 64 characters on each side instead of
    // shrinking the window to nothing.
    const QString noSpaces = QString(100, u'x') + u8("phrase") + QString(100, u'y');
    const QList<Row> rows{
        {"near both ends", u8("went"), u8("Yesterday I went to the market"),
         Excerpt{u8("Yesterday I "), u8("went"), u8(" to the market")}},
        // 200 characters in: the 64 before start inside "w027 " and snap after its space.
        {"long text", u8("the phrase"), longText,
         Excerpt{ellipsis + words(28, 12), u8("the phrase"), u8(" ") + words(40, 12).chopped(1) + ellipsis}},
        {"no space in the window", u8("phrase"), noSpaces,
         Excerpt{ellipsis + QString(64, u'x'), u8("phrase"), QString(64, u'y') + ellipsis}},
        {"other case and accents", u8("CAFE"), u8("Un café noir"), Excerpt{u8("Un "), u8("café"), u8(" noir")}},
        {"first of two", u8("dog"), u8("a dog and a dog"), Excerpt{u8("a "), u8("dog"), u8(" and a dog")}},
        {"trimmed phrase", u8("  dog \n"), u8("a dog"), Excerpt{u8("a "), u8("dog"), {}}},
        {"blank phrase", u8(" \t\n"), u8("a dog"), std::nullopt},
        {"empty text", u8("dog"), {}, std::nullopt},
        {"not there", u8("cat"), u8("a dog"), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Excerpt::of(row.phrase, row.text), row.excerpt) << row.name;
}

// A cut counted in UTF-16 units would keep only 32 of these emoji, and an odd count could split a
// surrogate pair.
TEST(ExcerptTest, CountsCharactersNotCodeUnits)
{
    // 70 emoji of two code units each before the phrase: the window keeps 64 of them whole.
    QString emoji;
    for (int i = 0; i < 70; ++i)
        emoji += u8("\xF0\x9F\x98\x80");
    const auto excerpt = Excerpt::of(u8("end"), emoji + u8("end"));
    // A fatal assertion, because the lines below dereference the optional.
    ASSERT_TRUE(excerpt);
    // 64 emoji of two units each make 128 units, and the ellipsis stands for the six that were
    // cut.
    EXPECT_EQ(excerpt->lead, ellipsis + emoji.right(128));
    EXPECT_EQ(excerpt->tail, QString());
}

// Prose without a double asterisk comes back untouched, even its link syntax. Once a strong pair
// is present, links shrink to their label and single asterisks go, while HTML and block marks stay
// literal. A dropped image leaves the spaces on both sides of it, hence the two before "here".
TEST(CoachProseTest, KeepsOnlyStrongEmphasis)
{
    struct Row {
        const char* name;
        const char* prose;
        StyledText runs;
    };
    const QList<Row> rows{
        {"no double asterisks",
         "Say *went* with `code` and [a link](http://x)",
         {plain("Say *went* with `code` and [a link](http://x)")}},
        {"strong word", "Use **went** here", {plain("Use "), strong("went"), plain(" here")}},
        {"link and italics",
         "**Past** tense, see [the guide](https://x.test) and *this*",
         {strong("Past"), plain(" tense, see the guide and this")}},
        {"italic inside strong", "**a *b* c**", {strong("a b c")}},
        {"unclosed pair", "an **unclosed pair", {plain("an **unclosed pair")}},
        {"image dropped", "**Look** ![pic](http://127.0.0.1:9/x.png) here", {strong("Look"), plain("  here")}},
        {"html stays text",
         "**Hi** <img src=\"http://127.0.0.1:9/x.png\">",
         {strong("Hi"), plain(" <img src=\"http://127.0.0.1:9/x.png\">")}},
        {"block marks stay", "# **Title**\n- item\n1. one", {plain("# "), strong("Title"), plain("\n- item\n1. one")}},
        {"spaces kept", "**a**  b", {strong("a"), plain("  b")}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CoachProse::text(u8(row.prose)), row.runs) << row.name;
}

// The strong run keeps the sentence's own spelling: target "market" yields "Market". Only the
// first match is stressed, and a missing or absent target leaves one plain run.
TEST(StyledWordsTest, AGapsTargetIsItsOwnStrongPieceFoundIgnoringCase)
{
    struct Row {
        const char* name;
        QString english;
        std::optional<QString> target;
        StyledText runs;
    };
    const QList<Row> rows{
        {"inside",
         u8("I went to the Market today"),
         u8("market"),
         {{u8("I went to the ")}, {u8("Market"), true}, {u8(" today")}}},
        {"first of two", u8("market after market"), u8("market"), {{u8("market"), true}, {u8(" after market")}}},
        {"not there", u8("I went home"), u8("market"), {{u8("I went home")}}},
        {"no target", u8("I went home"), std::nullopt, {{u8("I went home")}}},
        {"markup stays text", u8("a <b>cat</b> sat"), u8("cat"), {{u8("a <b>")}, {u8("cat"), true}, {u8("</b> sat")}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FindingsStack::stressingTarget(row.english, row.target), row.runs) << row.name;

    // Words split at spaces, not at style changes, so "market!" stays one word made of two pieces:
    // a strong "market" and a plain "!".
    const QVariantList words = StyledRuns::words(FindingsStack::stressingTarget(u8("to the market!"), u8("market")));
    // Must stop the test on a wrong size, since at(2) would be out of range.
    ASSERT_EQ(words.size(), 3);
    const QVariantList pieces = words.at(2).toMap().value(QStringLiteral("pieces")).toList();
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_TRUE(pieces.at(0).toMap().value(QStringLiteral("strong")).toBool());
    EXPECT_FALSE(pieces.at(1).toMap().value(QStringLiteral("strong")).toBool());
}

// Up to two words on either side of the change still fit in place, and an insertion strikes none.
// The kind matters too: "goed" to "went" swaps a single word, yet a gap is refused.
TEST(FindingsStackTest, ShowsSmallChangesInPlace)
{
    struct Row {
        const char* name;
        CoachTipKind kind;
        const char* before;
        const char* after;
        bool inPlace;
    };
    const QList<Row> rows{
        {"one word by two", CoachTipKind::grammar, "I goed home", "I did go home", true},
        {"two words by one", CoachTipKind::vocabulary, "It is very big there", "It is huge there", true},
        {"three words struck", CoachTipKind::phrasing, "I am of the opinion that it works", "I think that it works",
         false},
        {"three words as the fix", CoachTipKind::phrasing, "I reckon it works", "I would say that it works", false},
        {"an insertion", CoachTipKind::grammar, "I go to school", "I go to the school", true},
        {"a gap", CoachTipKind::gap, "I goed home", "I went home", false},
    };
    for (const Row& row : rows) {
        Finding f;
        f.kind = row.kind;
        f.before = u8(row.before);
        f.after = u8(row.after);
        // The brief's form is worked out only when the check fails, to show how the change was
        // classified.
        EXPECT_EQ(FindingsStack::inPlace(f).has_value(), row.inPlace)
            << row.name << ": " << qPrintable(Brief::make(f.before, f.after, {}).formName());
    }
}

// In the "whole text" row both "so" and "went" are new against what was said, but "so" lies
// outside the shown "went home", so only "went" is underlined. When the whole text does not end
// with the phrase, the result is the same underline, and "home" stays plain although that text
// lacks it.
TEST(FindingsStackTest, UnderlinesOnlyInsideTheShownPhrase)
{
    struct Row {
        const char* name;
        const char* phrase;
        std::optional<QString> said;
        std::optional<QString> whole;
        StyledText runs;
    };
    const QList<Row> rows{
        {"no said text", "we went home", std::nullopt, std::nullopt, {plain("we went home")}},
        {"nothing to mark", "we went home", u8("we went home"), std::nullopt, {plain("we went home")}},
        {"a new word",
         "we went home",
         u8("we goed home"),
         std::nullopt,
         {plain("we "), underlined("went"), plain(" home")}},
        {"whole text", "went home", u8("we goed home"), u8("so we went home"), {underlined("went"), plain(" home")}},
        {"whole text not ending with it",
         "went home",
         u8("we goed home"),
         u8("so we went there"),
         {underlined("went"), plain(" home")}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FindingsStack::underliningKeywords(u8(row.phrase), row.said, row.whole), row.runs) << row.name;
}

// Out-of-range indexes clamp to the nearest end, so 99 of 3 gives 2; an empty list has no valid
// index and gives -1.
TEST(FindingsStackTest, KeepsTheOpenedIndexInTheList)
{
    EXPECT_EQ(FindingsStack::opened(-5, 3), 0);
    EXPECT_EQ(FindingsStack::opened(99, 3), 2);
    EXPECT_EQ(FindingsStack::opened(1, 3), 1);
    EXPECT_EQ(FindingsStack::opened(0, 0), -1);
}

TEST(FindingsStackMetricsTest, TheModalSetIsLargerButForTheLabels)
{
    const FindingsStackMetrics& pill = FindingsStackMetrics::pill();
    const FindingsStackMetrics modal = FindingsStackMetrics::modal();
    EXPECT_EQ(modal.headline, pill.headline + 1);
    EXPECT_EQ(modal.alsoPill, pill.alsoPill + 1);
    EXPECT_EQ(modal.chipLabel, pill.chipLabel);
    EXPECT_EQ(modal.labelTitle, pill.labelTitle);
    // An absolute value, unlike the checks above, which hold only the difference between the two
    // sets.
    EXPECT_EQ(modal.innerSpacing, 14);
}
