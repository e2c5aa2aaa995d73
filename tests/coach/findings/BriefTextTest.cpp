// A brief as the cards and chips draw it: the runs of each form (letter edits, a change in place,
// "say" and "drop" in their sentences, insertions, swaps), what turning strikes off changes, the
// compact brief of a finding, and the words a wrapping view lays out.
#include "coach/findings/BriefText.h"

#include "support/TestTexts.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Run = BriefText::Run;
using Ink = Run::Ink;

QString u(const char* text) { return QString::fromUtf8(text); }
Run kept(const char* text) { return {u(text)}; }
Run underlinedTint(const char* text) { return {u(text), Ink::tint, false, true, false}; }
Run tintOnly(const char* text) { return {u(text), Ink::tint, false, false, false}; }
Run struckTint(const char* text, bool strike = true) { return {u(text), Ink::tint, strike, false, false}; }
Run struck(const char* text, bool strike = true) { return {u(text), Ink::struck, strike, false, false}; }
Run fix(const char* text) { return {u(text), Ink::tint, false, false, true}; }
Run arrow() { return {u(" \u2192 "), Ink::muted, false, false, false}; }

Brief inlined(const char* lead, const char* struckWords, const char* fixWords, const char* tail)
{
    return {Brief::Inline{u(lead), u(struckWords), u(fixWords), u(tail)}};
}

class BriefTextTest : public ::testing::Test {
protected:
    test::TestTexts texts{{{QStringLiteral("brief.say %@"), QStringLiteral("Say \u201C%@\u201D instead")},
                           {QStringLiteral("brief.drop %@"), QStringLiteral("Leave out %@")}}};
};

TEST_F(BriefTextTest, EachFormDrawsItsRuns)
{
    struct Row {
        const char* name;
        Brief brief;
        bool strikes;
        QList<BriefText::Run> runs;
        bool swap = false;
    };
    const QList<Row> rows{
        // A letter added inside the word: the corrected word once, only the new letter marked.
        {"letters added",
         inlined("I saw it ", "tomorow", "tomorrow", " morning"),
         true,
         {kept("I saw it tomor"), underlinedTint("r"), kept("ow morning")}},
        // Letters taken out: the old word once, the extra letters struck in the tint.
        {"letters removed",
         inlined("we ", "untill", "until", " then"),
         true,
         {kept("we until"), struckTint("l"), kept(" then")}},
        {"letters removed without strikes",
         inlined("we ", "untill", "until", " then"),
         false,
         {kept("we until"), struckTint("l", false), kept(" then")}},
        // Words for words: struck, one space, the fix; no arrow.
        {"words in place",
         inlined("I ", "goed", "went", " home"),
         true,
         {kept("I "), struck("goed"), kept(" "), fix("went"), kept(" home")}},
        {"empty fix runs straight on",
         inlined("it was ", "very", "", " good"),
         true,
         {kept("it was "), struck("very"), kept(" good")}},
        {"say in its sentence",
         Brief{Brief::Say{u("went home")}},
         true,
         {kept("Say \u201C"), fix("went home"), kept("\u201D instead")}},
        {"drop in its sentence", Brief{Brief::Drop{u("basically")}}, true, {kept("Leave out "), struck("basically")}},
        {"drop without strikes",
         Brief{Brief::Drop{u("basically")}},
         false,
         {kept("Leave out "), struck("basically", false)}},
        // Every added and punctuation run of an insertion, not only the first.
        {"insertion",
         Brief{Brief::Insert{{{u("I went "), Brief::Run::Mark::kept},
                              {u("to the"), Brief::Run::Mark::added},
                              {u(" shop"), Brief::Run::Mark::kept},
                              {u(","), Brief::Run::Mark::punctuation},
                              {u(" then "), Brief::Run::Mark::kept},
                              {u("home"), Brief::Run::Mark::added}}}},
         true,
         {kept("I went "), underlinedTint("to the"), kept(" shop"), tintOnly(","), kept(" then "),
          underlinedTint("home")}},
        {"swap",
         Brief{Brief::Swap{u("on Monday"), u("Monday")}},
         true,
         {struck("on Monday"), arrow(), fix("Monday")},
         true},
    };
    for (const Row& row : rows) {
        const BriefText text = BriefText::of(row.brief, row.strikes);
        EXPECT_EQ(text.runs, row.runs) << row.name;
        EXPECT_EQ(text.swap, row.swap) << row.name;
    }
}

TEST_F(BriefTextTest, TheCompactBriefOfAFindingIsWidenedShapedAndCut)
{
    // A gap is its before and after, not struck.
    const BriefText gap = BriefText::compact(CoachTipKind::gap, u("au marché"), u("to the market"), std::nullopt,
                                             u("Je suis allé au marché"));
    EXPECT_EQ(gap.runs, (QList<BriefText::Run>{struck("au marché", false), arrow(), fix("to the market")}));
    // Another kind is widened in its sentence and drawn in place, its context cut to three words.
    const BriefText grammar = BriefText::compact(
        CoachTipKind::grammar, u("goed"), u("went"), std::nullopt,
        u("Yesterday after a long day at work I goed to the shop with my friends"));
    EXPECT_FALSE(grammar.swap);
    EXPECT_TRUE(grammar.plain().contains(u("goed went"))) << grammar.plain().toStdString();
    EXPECT_FALSE(grammar.plain().contains(u("Yesterday"))) << grammar.plain().toStdString();
    EXPECT_FALSE(grammar.plain().contains(u("\u2192")));
    // No sentence: the words as the coach gave them.
    EXPECT_EQ(BriefText::compact(CoachTipKind::grammar, u("I goed"), u("I went"), std::nullopt, std::nullopt).plain(),
              u("I goed went"));
}

TEST_F(BriefTextTest, WordsKeepPiecesOfOneWordTogetherAndSpacesBetweenWords)
{
    const BriefText text = BriefText::of(inlined("I saw it ", "tomorow", "tomorrow", "  <b>x</b>"));
    const QVariantList words = text.words();
    ASSERT_EQ(words.size(), 5);
    // "tomorrow" is one word of three pieces: only the added letter underlined.
    const QVariantList pieces = words.at(3).toMap().value(QStringLiteral("pieces")).toList();
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces.at(0).toMap().value(QStringLiteral("text")), u("tomor"));
    EXPECT_EQ(pieces.at(1).toMap().value(QStringLiteral("text")), u("r"));
    EXPECT_TRUE(pieces.at(1).toMap().value(QStringLiteral("underline")).toBool());
    EXPECT_EQ(pieces.at(1).toMap().value(QStringLiteral("ink")), u("tint"));
    EXPECT_FALSE(pieces.at(2).toMap().value(QStringLiteral("underline")).toBool());
    EXPECT_TRUE(words.at(3).toMap().value(QStringLiteral("space")).toBool()) << "two spaces draw as one";
    // Markup in the words is one more piece of text.
    const QVariantMap last = words.at(4).toMap();
    EXPECT_EQ(last.value(QStringLiteral("pieces")).toList().at(0).toMap().value(QStringLiteral("text")), u("<b>x</b>"));
    EXPECT_FALSE(last.value(QStringLiteral("space")).toBool());
}

} // namespace
