// A brief as the cards and chips draw it: the runs of each form (letter edits, a change in place,
// "say" and "drop" in their sentences, insertions, swaps), what turning strikes off changes, the
// compact brief of a finding, and the words a wrapping view lays out.
#include "coach/findings/BriefText.h"

#include "support/TestStrings.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

using namespace vq;
using vq::test::u8;

namespace {

using Run = BriefText::Run;
using Ink = Run::Ink;

Run unmarked(const char* text) { return {u8(text)}; }
Run underlinedTint(const char* text) { return {u8(text), Ink::tint, false, true, false}; }
Run tintOnly(const char* text) { return {u8(text), Ink::tint, false, false, false}; }
Run struckTint(const char* text, bool strike = true) { return {u8(text), Ink::tint, strike, false, false}; }
Run struck(const char* text, bool strike = true) { return {u8(text), Ink::struck, strike, false, false}; }
Run fix(const char* text) { return {u8(text), Ink::tint, false, false, true}; }
Run arrow() { return {u8(" \u2192 "), Ink::muted, false, false, false}; }

Brief inlined(const char* lead, const char* struckWords, const char* fixWords, const char* tail)
{
    return {Brief::Inline{u8(lead), u8(struckWords), u8(fixWords), u8(tail)}};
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
         {unmarked("I saw it tomor"), underlinedTint("r"), unmarked("ow morning")}},
        // Letters taken out: the old word once, the extra letters struck in the tint.
        {"letters removed",
         inlined("we ", "untill", "until", " then"),
         true,
         {unmarked("we until"), struckTint("l"), unmarked(" then")}},
        {"letters removed without strikes",
         inlined("we ", "untill", "until", " then"),
         false,
         {unmarked("we until"), struckTint("l", false), unmarked(" then")}},
        // Words for words: struck, one space, the fix; no arrow.
        {"words in place",
         inlined("I ", "goed", "went", " home"),
         true,
         {unmarked("I "), struck("goed"), unmarked(" "), fix("went"), unmarked(" home")}},
        {"empty fix runs straight on",
         inlined("it was ", "very", "", " good"),
         true,
         {unmarked("it was "), struck("very"), unmarked(" good")}},
        {"say in its sentence",
         Brief{Brief::Say{u8("went home")}},
         true,
         {unmarked("Say \u201C"), fix("went home"), unmarked("\u201D instead")}},
        {"drop in its sentence",
         Brief{Brief::Drop{u8("basically")}},
         true,
         {unmarked("Leave out "), struck("basically")}},
        {"drop without strikes",
         Brief{Brief::Drop{u8("basically")}},
         false,
         {unmarked("Leave out "), struck("basically", false)}},
        // Every added and punctuation run of an insertion, not only the first.
        {"insertion",
         Brief{Brief::Insert{{{u8("I went "), Brief::Run::Mark::kept},
                              {u8("to the"), Brief::Run::Mark::added},
                              {u8(" shop"), Brief::Run::Mark::kept},
                              {u8(","), Brief::Run::Mark::punctuation},
                              {u8(" then "), Brief::Run::Mark::kept},
                              {u8("home"), Brief::Run::Mark::added}}}},
         true,
         {unmarked("I went "), underlinedTint("to the"), unmarked(" shop"), tintOnly(","), unmarked(" then "),
          underlinedTint("home")}},
        {"swap",
         Brief{Brief::Swap{u8("on Monday"), u8("Monday")}},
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
    const BriefText gap = BriefText::compact(CoachTipKind::gap, u8("au marché"), u8("to the market"), std::nullopt,
                                             u8("Je suis allé au marché"));
    EXPECT_EQ(gap.runs, (QList<BriefText::Run>{struck("au marché", false), arrow(), fix("to the market")}));
    // Another kind is widened in its sentence and drawn in place, its context cut to three words.
    const BriefText grammar = BriefText::compact(
        CoachTipKind::grammar, u8("goed"), u8("went"), std::nullopt,
        u8("Yesterday after a long day at work I goed to the shop with my friends"));
    EXPECT_FALSE(grammar.swap);
    EXPECT_TRUE(grammar.plain().contains(u8("goed went"))) << grammar.plain().toStdString();
    EXPECT_FALSE(grammar.plain().contains(u8("Yesterday"))) << grammar.plain().toStdString();
    EXPECT_FALSE(grammar.plain().contains(u8("\u2192")));
    // No sentence: the words as the coach gave them.
    EXPECT_EQ(BriefText::compact(CoachTipKind::grammar, u8("I goed"), u8("I went"), std::nullopt, std::nullopt).plain(),
              u8("I goed went"));
}

TEST_F(BriefTextTest, WordsKeepPiecesOfOneWordTogetherAndSpacesBetweenWords)
{
    const BriefText text = BriefText::of(inlined("I saw it ", "tomorow", "tomorrow", "  <b>x</b>"));
    const QVariantList words = text.words();
    ASSERT_EQ(words.size(), 5);
    // "tomorrow" is one word of three pieces: only the added letter underlined.
    const QVariantList pieces = words.at(3).toMap().value(QStringLiteral("pieces")).toList();
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces.at(0).toMap().value(QStringLiteral("text")), u8("tomor"));
    EXPECT_EQ(pieces.at(1).toMap().value(QStringLiteral("text")), u8("r"));
    EXPECT_TRUE(pieces.at(1).toMap().value(QStringLiteral("underline")).toBool());
    EXPECT_EQ(pieces.at(1).toMap().value(QStringLiteral("ink")), u8("tint"));
    EXPECT_FALSE(pieces.at(2).toMap().value(QStringLiteral("underline")).toBool());
    EXPECT_TRUE(words.at(3).toMap().value(QStringLiteral("space")).toBool()) << "two spaces draw as one";
    // Markup in the words is one more piece of text.
    const QVariantMap last = words.at(4).toMap();
    EXPECT_EQ(last.value(QStringLiteral("pieces")).toList().at(0).toMap().value(QStringLiteral("text")),
              u8("<b>x</b>"));
    EXPECT_FALSE(last.value(QStringLiteral("space")).toBool());
}

} // namespace
