// The suggestions card of a past take: which findings it lists and in which order, when it shows,
// and the take's time in the interface language.
#include "cards/SuggestionsCard.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace vq;

namespace {

CoachAside aside(const char* before, int score)
{
    CoachAside a;
    a.kind = CoachTipKind::phrasing;
    a.before = QString::fromUtf8(before);
    a.after = a.before + QStringLiteral(" now");
    a.score = score;
    return a;
}

// The time is built in the system's zone, so the expected 9:41 PM holds wherever the test runs.
HistoryEntry coached(QList<CoachAside> also)
{
    HistoryEntry e;
    e.id = QUuid::createUuid();
    e.text = QStringLiteral("I went home");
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
    // The tip leads without having a score. The asides follow from the highest score down, and the
    // two with 5 keep their given order.
    const HistoryEntry entry = coached({aside("low", 2), aside("first five", 5), aside("second five", 5)});
    EXPECT_EQ(befores(SuggestionsCard::findingsOf(entry)),
              (QStringList{QStringLiteral("goed"), QStringLiteral("first five"), QStringLiteral("second five"),
                           QStringLiteral("low")}));

    // Asides alone are not listed: without a tip there are no findings.
    HistoryEntry untipped = entry;
    untipped.tip.reset();
    EXPECT_TRUE(SuggestionsCard::findingsOf(untipped).isEmpty());
}

TEST(SuggestionsCardTest, ShowsWhileGivenATakeWithFindings)
{
    // Must come before the card formats a time. The default is process-wide and is not put back
    // afterwards.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    SuggestionsCard card;
    QSignalSpy changed(&card, &SuggestionsCard::changed);
    EXPECT_FALSE(card.shown());

    card.setEntry(coached({}));
    EXPECT_TRUE(card.shown());
    EXPECT_TRUE(card.showsChip());
    EXPECT_EQ(card.title(), QStringLiteral("Past tense"));
    EXPECT_EQ(card.when(), QStringLiteral("Mar 12, 9:41\u202FPM"));

    HistoryEntry several = coached({aside("a", 3), aside("b", 4)});
    // The card holds one finding here, but `several` has three, so an index of 2 carried over
    // would be valid there and show up below.
    card.openFinding(2);
    card.setEntry(several);
    EXPECT_FALSE(card.showsChip());
    EXPECT_EQ(card.findings()->opened(), 0) << "a new take opens on its lead finding";

    HistoryEntry untipped = several;
    untipped.tip.reset();
    card.setEntry(untipped);
    EXPECT_FALSE(card.shown());
    card.setEntry(std::nullopt);
    EXPECT_FALSE(card.shown());
    // One signal for each of the four setEntry calls, including the last, which leaves an already
    // hidden card hidden. openFinding adds none.
    EXPECT_EQ(changed.count(), 4);
}
