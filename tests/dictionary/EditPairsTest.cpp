/*
 * Checks how EditPairs::pairs() turns an editing session into corrections worth learning from. It
 * is given the text of a field before the edits, the text after them and the piece that was
 * pasted, and returns pairs of original and corrected words with some context from the final text.
 * The first test runs a table of small sessions, the second the limits on size and number, and the
 * third the exact window of text used as context. Positions count: an edit outside the pasted
 * piece gives no pair.
 */
#include "dictionary/EditPairs.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

struct PairCase {
    const char* name;
    QString baseline;
    QString final;
    QString pasted;
    QList<EditPair> expected;
};

// Always sets a context, so a pair without one can't be written with this helper; Limits checks
// that case by itself.
EditPair pair(const char* original, const char* corrected, const char* context)
{
    return {QString::fromUtf8(original), QString::fromUtf8(corrected), QString::fromUtf8(context)};
}

TEST(EditPairs, PairsOfASession)
{
    // An insertion has no original word, so a neighbour is taken in: "soon" after "you" gives
    // "you" and "you soon". At the start of the field the following word serves, as in "hello" and
    // "oh hello"; with "Dear team," in front, the same "oh" gives no pair. When the pasted text
    // occurs twice, an edit to the second occurrence still counts.
    const PairCase cases[] = {
        {"an insertion after",
         QStringLiteral("see you"),
         QStringLiteral("see you soon"),
         QStringLiteral("see you"),
         {pair("you", "you soon", "see you soon")}},
        {"an insertion before",
         QStringLiteral("hello world"),
         QStringLiteral("oh hello world"),
         QStringLiteral("hello world"),
         {pair("hello", "oh hello", "oh hello world")}},
        {"a case change",
         QStringLiteral("I use iphone daily"),
         QStringLiteral("I use iPhone daily"),
         QStringLiteral("iphone daily"),
         {pair("iphone", "iPhone", "I use iPhone daily")}},
        {"punctuation only",
         QStringLiteral("so hello world"),
         QStringLiteral("so, \"hello\" (world)\u2026."),
         QStringLiteral("hello world"),
         {}},
        {"outside the paste",
         QStringLiteral("Dear team, hello world"),
         QStringLiteral("Dear team, oh hello world"),
         QStringLiteral("hello world"),
         {}},
        {"the field emptied", QStringLiteral("hello world"), QString(), QStringLiteral("hello world"), {}},
        {"white space only",
         QStringLiteral("hello world again"),
         QStringLiteral("hello\n  world again"),
         QStringLiteral("hello world"),
         {}},
        {"the paste twice",
         QStringLiteral("vox quill and vox quill"),
         QStringLiteral("vox quill and VoxQuill"),
         QStringLiteral("vox quill"),
         {pair("vox quill", "VoxQuill", "vox quill and VoxQuill")}},
        {"nothing pasted", QStringLiteral("a b"), QStringLiteral("a c"), QString(), {}},
        {"paste missing", QStringLiteral("a b"), QStringLiteral("a c"), QStringLiteral("zzz"), {}},
    };
    for (const PairCase& c : cases)
        EXPECT_EQ(EditPairs::pairs(c.baseline, c.final, c.pasted), c.expected) << c.name;
}

TEST(EditPairs, Limits)
{
    // An oversized replacement is skipped; the session's other edits still count.
    const QString longWord(201, QLatin1Char('x'));
    // "two" becomes 201 characters, one over the limit, and is dropped; "four" to "for" is the
    // pair that remains.
    const auto skipped = EditPairs::pairs(QStringLiteral("one two three four"),
                                          QStringLiteral("one ") + longWord + QStringLiteral(" three for"),
                                          QStringLiteral("one two three four"));
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_EQ(skipped[0].original, QStringLiteral("four"));

    // A corrected piece of 200 characters has no context.
    const QString exact(200, QLatin1Char('y'));
    // Exactly 200 characters still make a pair, which with the 201 above fixes the limit, but they
    // leave no room for context.
    const auto noContext = EditPairs::pairs(QStringLiteral("a b"), QStringLiteral("a ") + exact, QStringLiteral("a b"));
    ASSERT_EQ(noContext.size(), 1);
    EXPECT_FALSE(noContext[0].context);

    // 25 qualifying edits give the first 20 in text order.
    QStringList before, after;
    // The unchanged keep words separate the edits, so there are 25 single-word changes and not one
    // long run.
    for (int i = 0; i < 25; ++i) {
        before << QStringLiteral("keep%1 word%1").arg(i);
        after << QStringLiteral("keep%1 Word%1").arg(i);
    }
    const auto capped = EditPairs::pairs(before.join(' '), after.join(' '), before.join(' '));
    ASSERT_EQ(capped.size(), 20);
    EXPECT_EQ(capped[0].original, QStringLiteral("word0"));
    // Counting from 0, Word19 is the twentieth edit; the last five are dropped.
    EXPECT_EQ(capped[19].corrected, QStringLiteral("Word19"));

    // More than 1500 changed tokens: nothing at all.
    QStringList many, changed;
    // No word is shared between the two texts, so all 1501 tokens differ, just over the limit.
    for (int i = 0; i < 1501; ++i) {
        many << QStringLiteral("w%1").arg(i);
        changed << QStringLiteral("v%1").arg(i);
    }
    EXPECT_TRUE(EditPairs::pairs(many.join(' '), changed.join(' '), many.join(' ')).isEmpty());
}

TEST(EditPairs, ContextIsAWindowOfTheFinalText)
{
    const QString head = QString(200, QLatin1Char('h')) + QLatin1Char(' ');
    const QString tail = QLatin1Char(' ') + QString(20, QLatin1Char('t'));
    const QString final = head + QStringLiteral("iPhone x") + tail;
    const auto found = EditPairs::pairs(head + QStringLiteral("iphone x") + tail, final, QStringLiteral("iphone x"));
    ASSERT_EQ(found.size(), 1);
    // A budget of 194 around "iPhone": the 23 characters after are fewer than half of it, so the
    // text before gets the other 171.
    EXPECT_EQ(found[0].context, final.mid(201 - 171));

    // The added line breaks are not edits, and the context is trimmed at both ends.
    const auto small = EditPairs::pairs(QStringLiteral(" iphone x "), QStringLiteral("\n iPhone x \n"),
                                        QStringLiteral("iphone"));
    ASSERT_EQ(small.size(), 1);
    EXPECT_EQ(small[0].context, QStringLiteral("iPhone x"));
}

} // namespace
