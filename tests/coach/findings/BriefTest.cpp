// The brief forms of a finding and the word tools under them: the examples of each form, with
// rows for characters outside the basic plane, combining marks and unspaced scripts.
#include "coach/findings/Brief.h"
#include "coach/findings/TipEdit.h"
#include "support/TestStrings.h"

#include <gtest/gtest.h>

using namespace vq;
using vq::test::u8;
using Mark = Brief::Run::Mark;

namespace {

// One shorthand per mark, so a row reads like its sentence. The spaces around an added word belong
// to the kept runs beside it, never to the added run.
Brief::Run kept(const char* text) { return {QString::fromUtf8(text), Mark::kept}; }
Brief::Run added(const char* text) { return {QString::fromUtf8(text), Mark::added}; }
Brief::Run punct(const char* text) { return {QString::fromUtf8(text), Mark::punctuation}; }

} // namespace

TEST(BriefTest, InsertionsMarkTheAddedWordsAndPunctuation)
{
    struct Row {
        const char* before;
        const char* after;
        // Empty when the change is not a plain insertion, or adds too much to be shown as one.
        std::optional<QList<Brief::Run>> runs;
    };
    // Joined together, the runs give the new text, so "the plan" against "The new plan" keeps the
    // capital of the new one and the case change does not count. "Hello there, friend" loses its
    // comma, so it is no insertion. Two added words in a row are accepted, the four of "really do
    // very much" are not, and "..." has no word to insert beside.
    const QList<Row> rows{
        {"I go to school", "I go to the school", QList{kept("I go to "), added("the"), kept(" school")}},
        {"Yes I agree", "Yes, I really agree",
         QList{kept("Yes"), punct(","), kept(" I "), added("really"), kept(" agree")}},
        {"I like it", "I really do like it", QList{kept("I "), added("really do"), kept(" like it")}},
        {"the plan works", "The new plan works", QList{kept("The "), added("new"), kept(" plan works")}},
        {"Hello there, friend", "Hello there my friend", std::nullopt},
        {"I like it", "I really do very much like it", std::nullopt},
        {"...", "a ...", std::nullopt},
        // Each unspaced-script character is a word; one outside the basic plane too.
        {"私は学生です", "私は大学生です", QList{kept("私は"), added("大"), kept("学生です")}},
        {"私は\xF0\xA0\x80\x8B生です", "私は大\xF0\xA0\x80\x8B生です",
         QList{kept("私は"), added("大"), kept("\xF0\xA0\x80\x8B生です")}},
        // A letter with a combining mark is one character of its word.
        {"the cafe\xCC\x81 opens", "the cafe\xCC\x81 now opens",
         QList{kept("the cafe\xCC\x81 "), added("now"), kept(" opens")}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Insertion::runs(u8(row.before), u8(row.after)), row.runs) << row.before << " / " << row.after;
}

TEST(BriefTest, LetterEditsNeedFewChangedAndThreeUnchangedLetters)
{
    struct Row {
        const char* a;
        const char* b;
        std::optional<LetterEdit> edit;
    };
    // An edit reads as shared start, letters removed, letters added, shared end: "walkd" to
    // "walked" shares "walk" and "d" and adds "e". "at" shares only two letters and "teh" only its
    // first, so both fail. Equal words, a space in either text and an added digit give no edit
    // either.
    const QList<Row> rows{
        {"walkd", "walked", LetterEdit{u8("walk"), {}, u8("e"), u8("d")}},
        {"cat", "cats", LetterEdit{u8("cat"), {}, u8("s"), {}}},
        {"at", "ats", std::nullopt},
        {"teh", "the", std::nullopt},
        {"cat", "cat", std::nullopt},
        {"a cat", "a cats", std::nullopt},
        {"cat", "cat9", std::nullopt},
        {"walk", "walking more", std::nullopt},
        {"cafe\xCC\x81s", "cafe\xCC\x81", LetterEdit{u8("cafe\xCC\x81"), u8("s"), {}, {}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LetterEdit::between(u8(row.a), u8(row.b)), row.edit) << row.a << " / " << row.b;
}

TEST(BriefTest, TipEditsFindTheOneChangedStretch)
{
    // `span` is counted in the old text and `fix` in the new one, both from the start up to but
    // not including the end: "goed" is 2 to 6, and so is "went".
    const auto edit = TipEdit::between(u8("I goed home"), u8("I went home"));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->span, (TextRange{2, 6}));
    EXPECT_EQ(edit->replacement, u8("went"));
    EXPECT_EQ(edit->fix, (TextRange{2, 6}));

    // A removal leaves nothing to mark in the new text, so `fix` is the empty range at 1, right
    // after "I", where "really" used to follow.
    const auto removed = TipEdit::between(u8("I really like it"), u8("I like it"));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->span, (TextRange{2, 8}));
    EXPECT_EQ(removed->fix, (TextRange{1, 1}));
    EXPECT_TRUE(removed->replacement.isEmpty());

    // "The" and "the" count as the same word, so the stretch is "cat" alone, at 4 to 7, and not
    // the whole text.
    const auto cased = TipEdit::between(u8("The cat"), u8("the dog"));
    ASSERT_TRUE(cased);
    EXPECT_EQ(cased->span, (TextRange{4, 7}));
    EXPECT_EQ(cased->replacement, u8("dog"));

    // No single stretch fits these: words that moved, a pure insertion that replaces nothing in
    // the old text, and a replacement of five words, refused whether it stands for four old words
    // or for one.
    for (const auto& [before, after] : QList<std::pair<const char*, const char*>>{
             {"home I went", "I went home"},
             {"I went home", "I went home today"},
             {"a b c d e f", "a x y z w v f"},
             {"a b f", "a x y z w v f"},
         })
        EXPECT_FALSE(TipEdit::between(u8(before), u8(after))) << before << " / " << after;

    // Keys are lowercased and stripped of punctuation so that words compare by their letters; the
    // dash and the dots give no token. The range leaves out the parenthesis too: "hello" starts at
    // 10, after the "(" at 9.
    const QList<TipEdit::Token> tokens = TipEdit::tokens(u8("He said: (hello)! \u2014 ..."));
    QStringList keys;
    for (const TipEdit::Token& t : tokens)
        keys.append(t.key);
    EXPECT_EQ(keys, (QStringList{u8("he"), u8("said"), u8("hello")}));
    EXPECT_EQ(tokens[2].range, (TextRange{10, 15}));
}

TEST(BriefTest, MakeChoosesTheFormByTheChangeAndTheHint)
{
    struct Row {
        const char* before;
        const char* after;
        // A preference, not an order: the insertion row asks for a swap and still becomes an
        // insertion.
        std::optional<BriefForm> hint;
        Brief brief;
    };
    // "walkd" and "teh" both change the whole text, but only "walkd" is a letter edit, so it is
    // drawn in place and "teh" is swapped. For "very very good" the hint decides between say and
    // swap, and without one the change stays in place. Under the same say hint, removing three
    // words becomes a drop, while removing the single "very" stays in place.
    const QList<Row> rows{
        {"He go home", "He goes home", {}, {Brief::Inline{u8("He "), u8("go"), u8("goes"), u8(" home")}}},
        {"walkd", "walked", {}, {Brief::Inline{{}, u8("walkd"), u8("walked"), {}}}},
        {"teh", "the", {}, {Brief::Swap{u8("teh"), u8("the")}}},
        {"Hello there, friend",
         "Hello there my friend",
         {},
         {Brief::Swap{u8("Hello there, friend"), u8("Hello there my friend")}}},
        {"I go to school",
         "I go to the school",
         BriefForm::swap,
         {Brief::Insert{{kept("I go to "), added("the"), kept(" school")}}}},
        {"it was very very good", "it was excellent", BriefForm::say, {Brief::Say{u8("it was excellent")}}},
        {"it was very very good",
         "it was excellent",
         BriefForm::swap,
         {Brief::Swap{u8("it was very very good"), u8("it was excellent")}}},
        {"it was very very good",
         "it was excellent",
         {},
         {Brief::Inline{u8("it was "), u8("very very good"), u8("excellent"), {}}}},
        {"it is really very much good", "it is good", BriefForm::say, {Brief::Drop{u8("really very much")}}},
        {"it is very good", "it is good", BriefForm::say, {Brief::Inline{u8("it is "), u8("very"), {}, u8(" good")}}},
        // At most two words lead into the words to say.
        {"and then I goed and goed there",
         "and then I went and went there",
         BriefForm::say,
         {Brief::Say{u8("then I went and went")}}},
    };
    for (const Row& row : rows) {
        const Brief made = Brief::make(u8(row.before), u8(row.after), row.hint);
        EXPECT_EQ(made, row.brief) << row.before << " / " << row.after << " gave " << made.formName().toStdString();
    }
    EXPECT_EQ(Brief::make(u8("He go home"), u8("He goes home"), {}).formName(), u8("inline"));
}

TEST(BriefTest, WideningTakesTheSentencesNearestWordsUpToFive)
{
    struct Row {
        const char* before;
        const char* after;
        std::optional<QString> text;
        const char* widenedBefore;
        const char* widenedAfter;
    };
    // Words before the change are taken first, then words after it, until there are five: "costs
    // 3.5 euros and is" is full before "cheap" is reached. A lone dash is carried along without
    // counting as a word. The "cafe" row finds its place despite the accent in the sentence, yet
    // keeps the finding's own spelling. A line break bounds the sentence like a full stop does.
    const QList<Row> rows{
        {"I go", "I went", u8("Yesterday I go to school. Then home."), "Yesterday I go to school.",
         "Yesterday I went to school."},
        {"cafe", "café", u8("The Café opens at nine today"), "The cafe opens at nine", "The café opens at nine"},
        {"I go", "I went", u8("First line\nI go home today"), "I go home today", "I went home today"},
        {"I go", "I went", u8("Well \u2014 so I go home now"), "Well \u2014 so I go home",
         "Well \u2014 so I went home"},
        // The full stop inside 3.5 ends no sentence.
        {"is", "was", u8("It costs 3.5 euros and is cheap"), "costs 3.5 euros and is", "costs 3.5 euros and was"},
        {"one two three four five", "1 2 3 4 5", u8("so one two three four five it is"), "one two three four five",
         "1 2 3 4 5"},
        {"I go", "I went", std::nullopt, "I go", "I went"},
        {"I go", "I went", u8(" \n "), "I go", "I went"},
        {"I go", "I went", u8("nothing like it here"), "I go", "I went"},
        {"", "x", u8("some text"), "", "x"},
    };
    for (const Row& row : rows) {
        // With no sentence, a blank one, one that lacks the words, or nothing to look for, both
        // texts come back as they went in.
        const Brief::Texts widened = Brief::widened(u8(row.before), u8(row.after), row.text);
        EXPECT_EQ(widened, (Brief::Texts{u8(row.widenedBefore), u8(row.widenedAfter)}))
            << row.before << " gave " << widened.before.toStdString() << " / " << widened.after.toStdString();
    }
}

TEST(BriefTest, ShorteningCutsTheContextWithAnEllipsis)
{
    const Brief made{Brief::Inline{u8("Yesterday after the long meeting I "), u8("go"), u8("went"),
                                   u8(" to the shop and then home.")}};
    // Three words stay on each side, those nearest the change: the lead loses its start and the
    // tail its end, with the ellipsis on the cut side.
    EXPECT_EQ(made.shortened(3),
              (Brief{Brief::Inline{u8("\u2026long meeting I "), u8("go"), u8("went"), u8(" to the shop\u2026")}}));
    // Four words are one over the limit and stay whole, while at -1 the entire lead gives way to
    // the ellipsis.
    const Brief four{Brief::Inline{u8("a b c d "), u8("go"), u8("went"), {}}};
    EXPECT_EQ(four.shortened(3), four);
    EXPECT_EQ(four.shortened(-1), (Brief{Brief::Inline{u8("\u2026"), u8("go"), u8("went"), {}}}));
    // The loose dashes belong to the word after them, so this lead is a single chunk despite its
    // three pieces.
    const Brief dashes{Brief::Inline{u8("\u2014 \u2014 I "), u8("go"), u8("went"), {}}};
    EXPECT_EQ(dashes.shortened(0), dashes) << "one chunk is never cut";

    // In an insertion the outer kept runs are the context: the first is cut at its start and the
    // last at its end, so the words beside "new" remain.
    const Brief insert{Brief::Insert{{kept("one two three four five "), added("new"), kept(" six seven eight nine")}}};
    EXPECT_EQ(insert.shortened(2),
              (Brief{Brief::Insert{{kept("\u2026four five "), added("new"), kept(" six seven\u2026")}}}));
    // These forms hold only the change itself and no context, so even a limit of 0 takes nothing
    // away.
    for (const Brief& whole : {Brief{Brief::Say{u8("a b c d e f")}}, Brief{Brief::Drop{u8("a b c d e")}},
                               Brief{Brief::Swap{u8("a b c d e"), u8("f g h i j")}}})
        EXPECT_EQ(whole.shortened(0), whole);
}
