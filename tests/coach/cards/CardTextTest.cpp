// The text routines under the coach's cards: excerpts of a take, the coach's prose, a gap's
// stressed target, in-place briefs and underlined keywords.
#include "coach/cards/CoachProse.h"
#include "coach/cards/Excerpt.h"
#include "coach/cards/FindingsStack.h"
#include "coach/cards/FindingsStackMetrics.h"
#include "coach/findings/StyledRun.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }
StyledRun plain(const char* text) { return {u(text)}; }
StyledRun strong(const char* text) { return {u(text), true}; }
StyledRun underlined(const char* text) { return {u(text), false, true}; }
const QString ellipsis = QStringLiteral("\u2026");

// "w000 w001 ... " : five-character words, each followed by a space.
QString words(int from, int count)
{
    QString text;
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
    const QString longText = words(0, 40) + u("the phrase ") + words(40, 40);
    const QString noSpaces = QString(100, u'x') + u("phrase") + QString(100, u'y');
    const QList<Row> rows{
        {"near both ends", u("went"), u("Yesterday I went to the market"),
         Excerpt{u("Yesterday I "), u("went"), u(" to the market")}},
        // 200 characters in: the 64 before start inside "w027 " and snap after its space.
        {"long text", u("the phrase"), longText,
         Excerpt{ellipsis + words(28, 12), u("the phrase"), u(" ") + words(40, 12).chopped(1) + ellipsis}},
        {"no space in the window", u("phrase"), noSpaces,
         Excerpt{ellipsis + QString(64, u'x'), u("phrase"), QString(64, u'y') + ellipsis}},
        {"other case and accents", u("CAFE"), u("Un café noir"), Excerpt{u("Un "), u("café"), u(" noir")}},
        {"first of two", u("dog"), u("a dog and a dog"), Excerpt{u("a "), u("dog"), u(" and a dog")}},
        {"trimmed phrase", u("  dog \n"), u("a dog"), Excerpt{u("a "), u("dog"), {}}},
        {"blank phrase", u(" \t\n"), u("a dog"), std::nullopt},
        {"empty text", u("dog"), {}, std::nullopt},
        {"not there", u("cat"), u("a dog"), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Excerpt::of(row.phrase, row.text), row.excerpt) << row.name;
}

TEST(ExcerptTest, CountsCharactersNotCodeUnits)
{
    // 70 emoji of two code units each before the phrase: the window keeps 64 of them whole.
    QString emoji;
    for (int i = 0; i < 70; ++i)
        emoji += u("\xF0\x9F\x98\x80");
    const auto excerpt = Excerpt::of(u("end"), emoji + u("end"));
    ASSERT_TRUE(excerpt);
    EXPECT_EQ(excerpt->lead, ellipsis + emoji.right(128));
    EXPECT_EQ(excerpt->tail, QString());
}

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
        EXPECT_EQ(CoachProse::text(u(row.prose)), row.runs) << row.name;
}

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
         u("I went to the Market today"),
         u("market"),
         {{u("I went to the ")}, {u("Market"), true}, {u(" today")}}},
        {"first of two", u("market after market"), u("market"), {{u("market"), true}, {u(" after market")}}},
        {"not there", u("I went home"), u("market"), {{u("I went home")}}},
        {"no target", u("I went home"), std::nullopt, {{u("I went home")}}},
        {"markup stays text", u("a <b>cat</b> sat"), u("cat"), {{u("a <b>")}, {u("cat"), true}, {u("</b> sat")}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FindingsStack::stressingTarget(row.english, row.target), row.runs) << row.name;

    const QVariantList words = StyledRuns::words(FindingsStack::stressingTarget(u("to the market!"), u("market")));
    ASSERT_EQ(words.size(), 3);
    const QVariantList pieces = words.at(2).toMap().value(QStringLiteral("pieces")).toList();
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_TRUE(pieces.at(0).toMap().value(QStringLiteral("strong")).toBool());
    EXPECT_FALSE(pieces.at(1).toMap().value(QStringLiteral("strong")).toBool());
}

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
        f.before = u(row.before);
        f.after = u(row.after);
        EXPECT_EQ(FindingsStack::inPlace(f).has_value(), row.inPlace)
            << row.name << ": " << qPrintable(Brief::make(f.before, f.after, {}).formName());
    }
}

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
        {"nothing to mark", "we went home", u("we went home"), std::nullopt, {plain("we went home")}},
        {"a new word",
         "we went home",
         u("we goed home"),
         std::nullopt,
         {plain("we "), underlined("went"), plain(" home")}},
        {"whole text", "went home", u("we goed home"), u("so we went home"), {underlined("went"), plain(" home")}},
        {"whole text not ending with it",
         "went home",
         u("we goed home"),
         u("so we went there"),
         {underlined("went"), plain(" home")}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FindingsStack::underliningKeywords(u(row.phrase), row.said, row.whole), row.runs) << row.name;
}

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
    EXPECT_EQ(modal.innerSpacing, 14);
}
