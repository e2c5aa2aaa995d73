// The suggestions card of a past take: which findings it lists and in which order, when it shows,
// and the take's time in the interface language.
#include "coach/cards/SuggestionsCard.h"
#include "core/Localized.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The replacement is derived from the words themselves, so a test picks just the words and the
// score and can recognise a finding by its `before` alone.
CoachAside aside(const char* before, int score)
{
    CoachAside a;
    a.kind = CoachTipKind::phrasing;
    a.before = QString::fromUtf8(before);
    a.after = a.before + QStringLiteral(" now");
    a.score = score;
    return a;
}

HistoryEntry coached(QList<CoachAside> also)
{
    HistoryEntry e;
    e.id = QUuid::createUuid();
    e.text = QStringLiteral("I went home");
    // Built in the system's own zone, so 21:41 is still 21:41 when shown in local time, whatever
    // zone the tests run in.
    e.createdAt = QDateTime(QDate(2026, 3, 12), QTime(21, 41), QTimeZone::systemTimeZone());
    CoachTip tip;
    tip.kind = CoachTipKind::grammar;
    tip.before = QStringLiteral("goed");
    tip.after = QStringLiteral("went");
    tip.headline = QStringLiteral("Past tense");
    e.tip = tip;
    e.also = std::move(also);
    return e;
}

// Reduces findings to their old words, which makes an order check one list comparison with
// readable output on failure.
QStringList befores(const QList<Finding>& findings)
{
    QStringList out;
    for (const Finding& f : findings)
        out.append(f.before);
    return out;
}

} // namespace

TEST(SuggestionsCardTest, ListsTheTipThenAsidesByScore)
{
    // Scores go in as 2, 5, 5 and come out as 5, 5, 2 behind the tip. The two fives keep the order
    // they were given in, so the sort has to be stable.
    const HistoryEntry entry = coached({aside("low", 2), aside("first five", 5), aside("second five", 5)});
    EXPECT_EQ(befores(SuggestionsCard::findingsOf(entry)),
              (QStringList{QStringLiteral("goed"), QStringLiteral("first five"), QStringLiteral("second five"),
                           QStringLiteral("low")}));

    // The asides are still there, but without a tip to lead them they give no findings at all.
    HistoryEntry untipped = entry;
    untipped.tip.reset();
    EXPECT_TRUE(SuggestionsCard::findingsOf(untipped).isEmpty());
}

TEST(SuggestionsCardTest, ShowsWhileGivenATakeWithFindings)
{
    // The time expected below is the en_US form, so the locale is fixed instead of being taken
    // from the machine.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    SuggestionsCard card;
    QSignalSpy changed(&card, &SuggestionsCard::changed);
    EXPECT_FALSE(card.shown());

    // No asides leaves the tip as the single finding: enough to show the card, and the case in
    // which it has a chip.
    card.setEntry(coached({}));
    EXPECT_TRUE(card.shown());
    EXPECT_TRUE(card.showsChip());
    EXPECT_EQ(card.title(), QStringLiteral("Past tense"));
    // The character before PM is U+202F, a narrow no-break space; a plain space in the expected
    // text would not match.
    EXPECT_EQ(card.when(), QStringLiteral("Mar 12, 9:41\u202FPM"));

    HistoryEntry several = coached({aside("a", 3), aside("b", 4)});
    card.openFinding(2);
    card.setEntry(several);
    // Tip and two asides make three findings, and with more than one the chip goes.
    EXPECT_FALSE(card.showsChip());
    EXPECT_EQ(card.findings()->opened(), 0) << "a new take opens on its lead finding";

    HistoryEntry untipped = several;
    untipped.tip.reset();
    card.setEntry(untipped);
    EXPECT_FALSE(card.shown());
    card.setEntry(std::nullopt);
    EXPECT_FALSE(card.shown());
    // The count matches the four setEntry calls, including the last, which clears a card that was
    // already hidden.
    EXPECT_EQ(changed.count(), 4);
}

TEST(SuggestionsCardTest, ATranslatedTakeWithoutATipShowsItsTranslationCard)
{
    // This entry meets all the conditions for a translation card: no tip, the translated flag, and
    // the spoken text in `rawText`. Each variant below copies it and breaks exactly one of them,
    // so a failure points to the condition at fault.
    HistoryEntry translated = coached({aside("a", 3)});
    translated.tip.reset();
    translated.translated = true;
    translated.rawText = QStringLiteral("Je suis rentré");
    translated.saidInEnglish = QStringList{QStringLiteral("home")};
    translated.tryNext = TryNext{QStringLiteral("rentré"), QStringLiteral("went home"), std::nullopt};
    const auto withTip = [&] {
        HistoryEntry e = translated;
        e.tip = coached({}).tip;
        return e;
    }();
    const auto withoutSaid = [&] {
        HistoryEntry e = translated;
        e.rawText.reset();
        return e;
    }();
    const auto notTranslated = [&] {
        HistoryEntry e = translated;
        e.translated.reset();
        return e;
    }();

    const std::optional<TranslationCard> card = SuggestionsCard::translationOf(translated);
    // Fatal on failure, because the lines below dereference the optional.
    ASSERT_TRUE(card);
    // `said` comes from the entry's raw text and `typed` from its final text; swapping the two
    // would show the translation as the speech.
    EXPECT_EQ(card->said, QStringLiteral("Je suis rentré"));
    EXPECT_EQ(card->typed, QStringLiteral("I went home"));
    EXPECT_EQ(card->tryNext, translated.tryNext);
    EXPECT_EQ(card->saidInEnglish, QStringList{QStringLiteral("home")});
    EXPECT_EQ(card->entryId, translated.id);
    EXPECT_FALSE(SuggestionsCard::translationOf(withTip)) << "a tip shows its findings instead";
    EXPECT_FALSE(SuggestionsCard::translationOf(withoutSaid));
    EXPECT_FALSE(SuggestionsCard::translationOf(notTranslated));

    SuggestionsCard shown;
    // Given before the entry, and with a region on purpose: "fr-CA" has to appear in the title as
    // "FR", the language part alone in capitals.
    shown.setSpokenLanguage([] { return std::optional<QString>(QStringLiteral("fr-CA")); });
    shown.setEntry(translated);
    EXPECT_TRUE(shown.shown());
    EXPECT_TRUE(shown.translated());
    EXPECT_EQ(shown.title(), localized("translate.card.titleFrom %@", QStringLiteral("FR")));
    EXPECT_EQ(shown.translation()->said(), QStringLiteral("Je suis rentré"));
    EXPECT_EQ(shown.translation()->metrics(), FindingsStackMetrics::modal());
    // A translation has no finding behind it, so there is no kind to name.
    EXPECT_TRUE(shown.kindName().isEmpty());
    // Reuses the card that was just showing a translation: an entry that does not qualify must
    // clear that state, not leave the old translation up.
    shown.setEntry(withoutSaid);
    EXPECT_FALSE(shown.shown());
    EXPECT_FALSE(shown.translated());
}
