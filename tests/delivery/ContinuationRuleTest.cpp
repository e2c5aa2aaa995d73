// The joining rules on the examples they exist for, one table per operation.
#include "delivery/ContinuationRule.h"
#include "support/TestStrings.h"

#include <gtest/gtest.h>

using namespace vq;
using vq::test::u8;
namespace CR = vq::ContinuationRule;

namespace {

TEST(ContinuationRuleTest, StrippingFinalStop)
{
    const std::pair<const char*, const char*> cases[] = {
        {"We met yesterday.", "We met yesterday"},
        {"We met at 3 p.m.", "We met at 3 p.m."},
        {"See the file notes.txt.", "See the file notes.txt."},
        {"It costs 3.5.", "It costs 3.5."},
        {"Wait..", "Wait.."},
        {"Wait .", "Wait ."},
        {"終わりました。", "終わりました"},
        {"Done. ", "Done "},
        {"Done.\n", "Done\n"},
        {".", "."},
        {"", ""},
        {"No stop", "No stop"},
        {"Really?", "Really?"},
        {"Fullwidth\xEF\xBC\x8E", "Fullwidth"}, // U+FF0E
        {"e.g. this one.", "e.g. this one"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CR::strippingFinalStop(u8(in)), u8(out)) << in;
}

TEST(ContinuationRuleTest, Joining)
{
    struct Case {
        const char* text;
        const char* prior;
        const char* joined;
    };
    const Case cases[] = {
        {"world", "Hello", " world"},     {"world", "Hello ", "world"},     {" world", "Hello", " world"},
        {", world", "Hello", ", world"},  {"(world)", "Hello", " (world)"}, {"\"quoted\"", "said", " \"quoted\""},
        {") closed", "open", ") closed"}, {"世界", "你好", "世界"},         {"world", "你好", "world"},
        {"世界", "Hello", "世界"},        {"world", "", "world"},           {"", "Hello", ""},
        {"world", "line\n", "world"},     {"3 apples", "buy", " 3 apples"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CR::joining(u8(c.text), u8(c.prior)), u8(c.joined)) << c.text << " after " << c.prior;
}

TEST(ContinuationRuleTest, PriorTail)
{
    // 250 characters of words: the last 200, from the first whole word inside them.
    QString words;
    for (int i = 0; words.size() < 250; ++i)
        words += QStringLiteral("word%1 ").arg(i % 10);
    words = words.left(250);
    const auto tail = CR::priorTail(words);
    ASSERT_TRUE(tail);
    EXPECT_LE(tail->size(), 200);
    EXPECT_TRUE(words.endsWith(*tail));
    EXPECT_TRUE(tail->startsWith(QStringLiteral("word")));
    EXPECT_TRUE(words.at(words.size() - tail->size() - 1).isSpace()) << "starts at a word";

    // One word of 250 letters: its last 200.
    const QString single = QString(50, u'a') + QString(200, u'b');
    EXPECT_EQ(CR::priorTail(single), QString(200, u'b'));

    EXPECT_EQ(CR::priorTail(QStringLiteral("   \n ")), std::nullopt);
    EXPECT_EQ(CR::priorTail(QString()), std::nullopt);
    EXPECT_EQ(CR::priorTail(QStringLiteral("  short text \n")), QStringLiteral("short text"));

    // Counted in characters: 200 emoji with modifiers are 200 characters, kept whole.
    QString emoji;
    for (int i = 0; i < 201; ++i)
        emoji += u8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"); // thumbs up, medium skin tone
    const auto emojiTail = CR::priorTail(emoji);
    ASSERT_TRUE(emojiTail);
    EXPECT_EQ(emojiTail->size(), 200 * 4);
}

TEST(ContinuationRuleTest, MidSentenceAndFieldTail)
{
    const std::pair<const char*, bool> mid[] = {
        {"We went there and ", true},
        {"in 2024", true},
        {"first\xE3\x80\x81", true},
        {"well,", true},
        {"Done.", false},
        {"Why?", false},
        {"end\n   ", false},
        {"", false},
        {"note:", false},
        {"(see)", false},
    };
    for (const auto& [text, expected] : mid)
        EXPECT_EQ(CR::midSentence(u8(text)), expected) << text;

    EXPECT_EQ(CR::fieldTail(QStringLiteral("first line\nsecond part")), QStringLiteral("second part"));
    EXPECT_EQ(CR::fieldTail(QStringLiteral("first line\n")), std::nullopt);
    EXPECT_EQ(CR::fieldTail(QStringLiteral("one\r\ntwo")), QStringLiteral("two"));
}

TEST(ContinuationRuleTest, TextFollows)
{
    EXPECT_TRUE(CR::textFollows(QStringLiteral(" world")));
    EXPECT_TRUE(CR::textFollows(QStringLiteral("42 more")));
    EXPECT_FALSE(CR::textFollows(QStringLiteral("  \nNext")));
    EXPECT_FALSE(CR::textFollows(QStringLiteral(") and")));
    EXPECT_FALSE(CR::textFollows(QStringLiteral("   ")));
    EXPECT_FALSE(CR::textFollows(std::nullopt));
}

TEST(ContinuationRuleTest, LowercasingFirstWord)
{
    struct Case {
        const char* text;
        const char* prior;
        QStringList terms;
        const char* result;
    };
    const Case cases[] = {
        {"The plan works", "so I think", {}, "the plan works"},
        {"  The plan", "so", {}, "  the plan"},
        {"I agree", "so", {}, "I agree"},
        {"NASA called", "then", {}, "NASA called"},
        {"McDonald sold it", "then", {}, "McDonald sold it"},
        {"Paris is lovely", "we saw Paris last year", {}, "Paris is lovely"},
        {"Paris is lovely, Paris always is", "and", {}, "Paris is lovely, Paris always is"},
        {"Paris is lovely", "so", {"Paris"}, "Paris is lovely"},
        {"Paris is lovely", "so", {"Paris Fashion Week"}, "Paris is lovely"},
        // A sentence start in the prior text does not make it a name.
        {"Paris is lovely", "Paris was grey. and", {}, "paris is lovely"},
        {"Paris is lovely", "wow.\nParis", {}, "paris is lovely"},
        {"already lower", "so", {}, "already lower"},
        {"3 things", "so", {}, "3 things"},
        {"", "so", {}, ""},
        // Full lowercase mapping of the whole character; combining marks stay with it.
        {"E\xCC\x81t\xC3\xA9 was long", "the", {}, "e\xCC\x81t\xC3\xA9 was long"},
        {"\xC3\x89t\xC3\xA9 was long", "the", {}, "\xC3\xA9t\xC3\xA9 was long"},
        // Canonically equal spellings count as the same word.
        {"\xC3\x89lodie came", "with E\xCC\x81lodie here", {}, "\xC3\x89lodie came"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CR::lowercasingFirstWord(u8(c.text), u8(c.prior), c.terms), u8(c.result))
            << c.text << " | " << c.prior;
}

TEST(ContinuationRuleTest, CharacterHelpers)
{
    EXPECT_TRUE(CR::unspaced(u8("漢")));
    EXPECT_TRUE(CR::unspaced(u8("\xE3\x81\x8B"))); // hiragana
    EXPECT_TRUE(CR::unspaced(u8("\xF0\xA0\x80\x80"))); // U+20000
    EXPECT_FALSE(CR::unspaced(u8("\xED\x95\x9C"))); // Hangul syllable
    EXPECT_FALSE(CR::unspaced(u8("a")));
    EXPECT_FALSE(CR::unspaced(QString()));
    EXPECT_TRUE(CR::isWordCharacter(u8("a")));
    EXPECT_TRUE(CR::isWordCharacter(u8("7")));
    EXPECT_TRUE(CR::isWordCharacter(u8("\xCC\x81"))); // a lone combining acute
    EXPECT_FALSE(CR::isWordCharacter(u8("-")));
    EXPECT_TRUE(CR::capitalisedMidSentence(QStringLiteral("Paris"), QStringLiteral("we saw Paris")));
    EXPECT_FALSE(CR::capitalisedMidSentence(QStringLiteral("Paris"), QStringLiteral("Paris at night")));
    EXPECT_FALSE(CR::capitalisedMidSentence(QStringLiteral("Paris"), QStringLiteral("Done! Paris")));
    EXPECT_FALSE(CR::capitalisedMidSentence(QStringLiteral("Paris"), QStringLiteral("we saw Parisians")));
    EXPECT_TRUE(CR::capitalisedMidSentence(QStringLiteral("Paris"), QStringLiteral("we saw (Paris)")));
}

} // namespace
