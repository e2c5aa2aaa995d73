// The card of a translated take: its copy button, which copies what was said and says so for
// 1.6 s after each copy, and the line acknowledging the English words already said.
#include "coach/cards/TranslatedCard.h"
#include "coach/cards/ProgressLine.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Time moves only when a test advances the fixture's clock, so the reset can be checked to the
// millisecond without waiting.
class TranslatedCardTest : public test::ClockTest { };

// The said and typed texts differ, so the clipboard check can tell which of them was copied.
TranslationCard card()
{
    TranslationCard c;
    c.said = QStringLiteral("Je suis allé au marché");
    c.typed = QStringLiteral("I went to the market");
    c.saidInEnglish = {QStringLiteral("market")};
    return c;
}

} // namespace

TEST_F(TranslatedCardTest, EachCopyShowsCopiedUntilTheFirstResetIsDue)
{
    QStringList clipboard;
    TranslatedCard shown([&](const QString& text) { clipboard.append(text); });
    shown.setCard(card(), QStringLiteral("fr"));

    // Copies happen at 0 and 1000 ms. The face is still on at 1599 and off at 1600, which is the
    // first copy's due time: a second copy does not extend it.
    shown.copySaid();
    EXPECT_TRUE(shown.copied());
    clock->advance(1000);
    shown.copySaid();
    clock->advance(599);
    EXPECT_TRUE(shown.copied());
    clock->advance(1);
    EXPECT_FALSE(shown.copied()) << "the first copy's reset ends the face";
    // Moves to 2600 ms, when the second copy's own 1.6 s are over; the face must still be off.
    clock->advance(1000);
    EXPECT_FALSE(shown.copied());
    EXPECT_EQ(clipboard, (QStringList{card().said, card().said})) << "the said text, never the typed one";
}

TEST_F(TranslatedCardTest, AResetDueAfterTheCardWentDoesNothing)
{
    {
        // The card is destroyed with its reset still pending. Advancing 2000 ms passes the 1600 ms
        // mark, and the test passes if nothing touches the destroyed card.
        TranslatedCard shown([](const QString&) {});
        shown.copySaid();
    }
    clock->advance(2000);
}

TEST(ProgressLineTest, QuotesAtMostThreeWordsJoinedAsTheLocaleJoinsAList)
{
    struct Row {
        QStringList words;
        const char* locale;
        QString sentence;
    };
    // Five words are cut to the first three before joining. The locale decides only the joining
    // here: English puts a comma before "and", German none before "und", while the sentence around
    // the list stays the same.
    const QList<Row> rows{
        {{QStringLiteral("market")}, "en", QStringLiteral("You said \u2018market\u2019 yourself")},
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")},
         "en",
         QStringLiteral("You said \u2018a\u2019, \u2018b\u2019, and \u2018c\u2019 yourself")},
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         "de",
         QStringLiteral("You said \u2018a\u2019, \u2018b\u2019 und \u2018c\u2019 yourself")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ProgressLine::sentence(row.words, QString::fromLatin1(row.locale)), row.sentence) << row.locale;
}
