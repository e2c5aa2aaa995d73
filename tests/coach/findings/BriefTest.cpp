// The brief forms of a finding and the word tools under them: the examples of each form, with
// rows for characters outside the basic plane, combining marks and unspaced scripts.
#include "coach/findings/Brief.h"
#include "coach/findings/TipEdit.h"

#include <gtest/gtest.h>

using namespace vq;
using Mark = Brief::Run::Mark;

namespace {

Brief::Run kept(const char* text) { return {QString::fromUtf8(text), Mark::kept}; }
Brief::Run added(const char* text) { return {QString::fromUtf8(text), Mark::added}; }
Brief::Run punct(const char* text) { return {QString::fromUtf8(text), Mark::punctuation}; }
QString u(const char* text) { return QString::fromUtf8(text); }

} // namespace

TEST(BriefTest, InsertionsMarkTheAddedWordsAndPunctuation)
{
    struct Row {
        const char* before;
        const char* after;
        std::optional<QList<Brief::Run>> runs;
    };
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
        EXPECT_EQ(Insertion::runs(u(row.before), u(row.after)), row.runs) << row.before << " / " << row.after;
}

TEST(BriefTest, LetterEditsNeedFewChangedAndThreeUnchangedLetters)
{
    struct Row {
        const char* a;
        const char* b;
        std::optional<LetterEdit> edit;
    };
    const QList<Row> rows{
        {"walkd", "walked", LetterEdit{u("walk"), {}, u("e"), u("d")}},
        {"cat", "cats", LetterEdit{u("cat"), {}, u("s"), {}}},
        {"at", "ats", std::nullopt},
        {"teh", "the", std::nullopt},
        {"cat", "cat", std::nullopt},
        {"a cat", "a cats", std::nullopt},
        {"cat", "cat9", std::nullopt},
        {"walk", "walking more", std::nullopt},
        {"cafe\xCC\x81s", "cafe\xCC\x81", LetterEdit{u("cafe\xCC\x81"), u("s"), {}, {}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LetterEdit::between(u(row.a), u(row.b)), row.edit) << row.a << " / " << row.b;
}

TEST(BriefTest, TipEditsFindTheOneChangedStretch)
{
    const auto edit = TipEdit::between(u("I goed home"), u("I went home"));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->span, (TextRange{2, 6}));
    EXPECT_EQ(edit->replacement, u("went"));
    EXPECT_EQ(edit->fix, (TextRange{2, 6}));

    const auto removed = TipEdit::between(u("I really like it"), u("I like it"));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->span, (TextRange{2, 8}));
    EXPECT_EQ(removed->fix, (TextRange{1, 1}));
    EXPECT_TRUE(removed->replacement.isEmpty());

    const auto cased = TipEdit::between(u("The cat"), u("the dog"));
    ASSERT_TRUE(cased);
    EXPECT_EQ(cased->span, (TextRange{4, 7}));
    EXPECT_EQ(cased->replacement, u("dog"));

    for (const auto& [before, after] : QList<std::pair<const char*, const char*>>{
             {"home I went", "I went home"},
             {"I went home", "I went home today"},
             {"a b c d e f", "a x y z w v f"},
             {"a b f", "a x y z w v f"},
         })
        EXPECT_FALSE(TipEdit::between(u(before), u(after))) << before << " / " << after;

    const QList<TipEdit::Token> tokens = TipEdit::tokens(u("He said: (hello)! \u2014 ..."));
    QStringList keys;
    for (const TipEdit::Token& t : tokens)
        keys.append(t.key);
    EXPECT_EQ(keys, (QStringList{u("he"), u("said"), u("hello")}));
    EXPECT_EQ(tokens[2].range, (TextRange{10, 15}));
}

TEST(BriefTest, MakeChoosesTheFormByTheChangeAndTheHint)
{
    struct Row {
        const char* before;
        const char* after;
        std::optional<BriefForm> hint;
        Brief brief;
    };
    const QList<Row> rows{
        {"He go home", "He goes home", {}, {Brief::Inline{u("He "), u("go"), u("goes"), u(" home")}}},
        {"walkd", "walked", {}, {Brief::Inline{{}, u("walkd"), u("walked"), {}}}},
        {"teh", "the", {}, {Brief::Swap{u("teh"), u("the")}}},
        {"Hello there, friend",
         "Hello there my friend",
         {},
         {Brief::Swap{u("Hello there, friend"), u("Hello there my friend")}}},
        {"I go to school",
         "I go to the school",
         BriefForm::swap,
         {Brief::Insert{{kept("I go to "), added("the"), kept(" school")}}}},
        {"it was very very good", "it was excellent", BriefForm::say, {Brief::Say{u("it was excellent")}}},
        {"it was very very good",
         "it was excellent",
         BriefForm::swap,
         {Brief::Swap{u("it was very very good"), u("it was excellent")}}},
        {"it was very very good",
         "it was excellent",
         {},
         {Brief::Inline{u("it was "), u("very very good"), u("excellent"), {}}}},
        {"it is really very much good", "it is good", BriefForm::say, {Brief::Drop{u("really very much")}}},
        {"it is very good", "it is good", BriefForm::say, {Brief::Inline{u("it is "), u("very"), {}, u(" good")}}},
        // At most two words lead into the words to say.
        {"and then I goed and goed there",
         "and then I went and went there",
         BriefForm::say,
         {Brief::Say{u("then I went and went")}}},
    };
    for (const Row& row : rows) {
        const Brief made = Brief::make(u(row.before), u(row.after), row.hint);
        EXPECT_EQ(made, row.brief) << row.before << " / " << row.after << " gave " << made.formName().toStdString();
    }
    EXPECT_EQ(Brief::make(u("He go home"), u("He goes home"), {}).formName(), u("inline"));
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
    const QList<Row> rows{
        {"I go", "I went", u("Yesterday I go to school. Then home."), "Yesterday I go to school.",
         "Yesterday I went to school."},
        {"cafe", "café", u("The Café opens at nine today"), "The cafe opens at nine", "The café opens at nine"},
        {"I go", "I went", u("First line\nI go home today"), "I go home today", "I went home today"},
        {"I go", "I went", u("Well \u2014 so I go home now"), "Well \u2014 so I go home", "Well \u2014 so I went home"},
        // The full stop inside 3.5 ends no sentence.
        {"is", "was", u("It costs 3.5 euros and is cheap"), "costs 3.5 euros and is", "costs 3.5 euros and was"},
        {"one two three four five", "1 2 3 4 5", u("so one two three four five it is"), "one two three four five",
         "1 2 3 4 5"},
        {"I go", "I went", std::nullopt, "I go", "I went"},
        {"I go", "I went", u(" \n "), "I go", "I went"},
        {"I go", "I went", u("nothing like it here"), "I go", "I went"},
        {"", "x", u("some text"), "", "x"},
    };
    for (const Row& row : rows) {
        const Brief::Texts widened = Brief::widened(u(row.before), u(row.after), row.text);
        EXPECT_EQ(widened, (Brief::Texts{u(row.widenedBefore), u(row.widenedAfter)}))
            << row.before << " gave " << widened.before.toStdString() << " / " << widened.after.toStdString();
    }
}

TEST(BriefTest, ShorteningCutsTheContextWithAnEllipsis)
{
    const Brief made{
        Brief::Inline{u("Yesterday after the long meeting I "), u("go"), u("went"), u(" to the shop and then home.")}};
    EXPECT_EQ(made.shortened(3),
              (Brief{Brief::Inline{u("\u2026long meeting I "), u("go"), u("went"), u(" to the shop\u2026")}}));
    const Brief four{Brief::Inline{u("a b c d "), u("go"), u("went"), {}}};
    EXPECT_EQ(four.shortened(3), four);
    EXPECT_EQ(four.shortened(-1), (Brief{Brief::Inline{u("\u2026"), u("go"), u("went"), {}}}));
    const Brief dashes{Brief::Inline{u("\u2014 \u2014 I "), u("go"), u("went"), {}}};
    EXPECT_EQ(dashes.shortened(0), dashes) << "one chunk is never cut";

    const Brief insert{Brief::Insert{{kept("one two three four five "), added("new"), kept(" six seven eight nine")}}};
    EXPECT_EQ(insert.shortened(2),
              (Brief{Brief::Insert{{kept("\u2026four five "), added("new"), kept(" six seven\u2026")}}}));
    for (const Brief& whole : {Brief{Brief::Say{u("a b c d e f")}}, Brief{Brief::Drop{u("a b c d e")}},
                               Brief{Brief::Swap{u("a b c d e"), u("f g h i j")}}})
        EXPECT_EQ(whole.shortened(0), whole);
}
