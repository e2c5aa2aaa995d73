// What follows a finished walkthrough, on the manual clock: the re-ask moment it stamps, when
// the home page asks about the coach again, the card's two answers, and the window it shows.
#include "onboarding/OnboardingAfter.h"

#include "history/HistoryEntry.h"
#include "support/TestClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Ends walkthroughs on a manual clock and watches what OnboardingAfter does through its links,
// which write into this fixture's fields instead of opening pages or changing settings. The re-ask
// depends on two stored values: the moment walkthroughFinished() stamps, and the answer turnOn()
// or notNow() leaves behind. shouldReask() weighs these against the history and the coaching state
// it is given. Both values live in one Defaults for the whole test, so tests that loop over cases
// clear them first.
class OnboardingAfterTest : public ClockTest {
protected:
    OnboardingAfterTest()
    {
        OnboardingAfter::Links links;
        // Home and door write into the same list, so a test can check their order and not just
        // that both were called.
        links.showHome = [this] { shown << QStringLiteral("home"); };
        links.showFirstDoor = [this](FirstDoor door) { shown << QStringLiteral("door ") + toWire(door); };
        links.turnCoachingOn = [this] { coaching = true; };
        links.openPage = [this](const QUrl& url) { opened << url; };
        after = std::make_unique<OnboardingAfter>(std::move(links), kPrivacy, defaults, *clock);
    }
    // A take made `minutes` from now (negative: before).
    HistoryEntry take(qint64 minutes) const
    {
        HistoryEntry entry;
        // Counted from the manual clock, so take(0) falls exactly on the present moment and, until
        // the clock is advanced, exactly on a stamp made in the same test.
        entry.createdAt = clock->now().addSecs(minutes * 60);
        return entry;
    }
    // The coaching state is passed in with each question. A test can flip the field and ask again
    // without telling `after` about it.
    bool reasks(const QList<HistoryEntry>& history) const { return after->shouldReask(history, coaching); }

    const QUrl kPrivacy{QStringLiteral("https://voxquill.example/privacy")};
    Defaults defaults;
    bool coaching = false;
    QStringList shown;
    QList<QUrl> opened;
    // Declared last, so it is destroyed before the fields its links write into.
    std::unique_ptr<OnboardingAfter> after;
};

TEST_F(OnboardingAfterTest, AFinishedWalkthroughShowsTheHomePageWithTheCarriedDoor)
{
    // Where the person lands does not depend on the answer about the coach. Home comes first and
    // the door second.
    for (const bool coach : {true, false}) {
        SCOPED_TRACE(coach);
        shown.clear();
        after->walkthroughFinished(coach, FirstDoor::email);
        EXPECT_EQ(shown, (QStringList{"home", "door email"}));
    }
}

TEST_F(OnboardingAfterTest, TheMomentIsStampedOnlyWithCoachingOffAndNeverAfterAnAnswer)
{
    const struct {
        const char* what;
        bool coach;
        std::optional<bool> answered; // the stored answer, if any
        bool stamps;
    } rows[] = {
        {"coaching on", true, std::nullopt, false},
        {"coaching off", false, std::nullopt, true},
        {"coaching off, card answered", false, true, false},
        // Whether anything is stored counts, not its value.
        {"coaching off, an answer stored as false", false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Both values are removed for each row. A stamp left by the row before would look like one
        // made by this row.
        defaults.remove(OnboardingAfter::reaskSinceRow.key);
        defaults.remove(OnboardingAfter::reaskedRow.key);
        if (row.answered)
            defaults.set(OnboardingAfter::reaskedRow.key, *row.answered);
        after->walkthroughFinished(row.coach, FirstDoor::email);
        EXPECT_EQ(defaults.date(OnboardingAfter::reaskSinceRow.key).has_value(), row.stamps);
        if (row.stamps) {
            // The moment is read from the clock it was given and kept in UTC, so the comparison
            // can be exact.
            EXPECT_EQ(defaults.date(OnboardingAfter::reaskSinceRow.key), clock->now().toUTC());
        }
    }
}

TEST_F(OnboardingAfterTest, TheCardWaitsForATakeAfterTheMoment)
{
    EXPECT_FALSE(reasks({take(-5)})) << "never stamped";
    after->walkthroughFinished(false, FirstDoor::email);
    EXPECT_FALSE(reasks({})) << "an empty history";
    // A take made at the very moment of the stamp does not count; it has to be later.
    EXPECT_FALSE(reasks({take(-5), take(0)})) << "only takes before or at the moment";
    EXPECT_TRUE(reasks({take(-5), take(1)}));
    // Coaching turned on elsewhere silences the question but leaves the stamp in place, which is
    // why it returns as soon as coaching is off again.
    coaching = true;
    EXPECT_FALSE(reasks({take(1)})) << "coaching turned on elsewhere";
    coaching = false;
    EXPECT_TRUE(reasks({take(1)})) << "and off again, never answered";
    // A later walkthrough moves the moment forward.
    clock->advance(10 * 60 * 1000);
    // The clock has moved ten minutes, so take(-5) is now five minutes after the old moment and
    // five before the new one. Had the stamp stayed where it was, this take would bring the card
    // up.
    after->walkthroughFinished(false, FirstDoor::email);
    EXPECT_FALSE(reasks({take(-5)}));
    // A stored moment that is not a date counts as none.
    defaults.set(OnboardingAfter::reaskSinceRow.key, QStringLiteral("2026-01-01T00:00:00Z"));
    EXPECT_FALSE(reasks({take(1)}));
}

TEST_F(OnboardingAfterTest, EitherAnswerEndsTheQuestionForGood)
{
    const struct {
        const char* what;
        bool turnOn;
    } rows[] = {{"not now", false}, {"turn on", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Without this the answer from the first row would keep the second one from being stamped,
        // and the assertion below would stop the test.
        defaults.remove(OnboardingAfter::reaskedRow.key);
        coaching = false;
        after->walkthroughFinished(false, FirstDoor::email);
        ASSERT_TRUE(reasks({take(1)}));
        // The spy is set up after the walkthrough ended, so the single signal counted is the
        // answer's own.
        QSignalSpy changed(after.get(), &OnboardingAfter::changed);
        row.turnOn ? after->turnOn() : after->notNow();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(coaching, row.turnOn);
        EXPECT_TRUE(defaults.boolValue(OnboardingAfter::reaskedRow.key));
        // The answer is stored and the moment is dropped, so nothing is left to start the question
        // again.
        EXPECT_FALSE(defaults.contains(OnboardingAfter::reaskSinceRow.key));
        // Turning on had set this to true, which alone would silence the card. With it off again,
        // the stored answer must be what does so.
        coaching = false;
        EXPECT_FALSE(reasks({take(1), take(30)}));
        after->walkthroughFinished(false, FirstDoor::email);
        EXPECT_FALSE(defaults.contains(OnboardingAfter::reaskSinceRow.key)) << "no later walkthrough stamps again";
        EXPECT_FALSE(reasks({take(1)}));
    }
}

TEST_F(OnboardingAfterTest, ThePrivacyLineLinksOnlyThePrivacyPage)
{
    const QString line = after->privacyLine(QColor(0x11, 0x22, 0x33));
    EXPECT_TRUE(line.contains(QStringLiteral("<a href=\"https://voxquill.example/privacy\"")));
    // The spoken words keep the link's label but none of its Markdown signs.
    EXPECT_FALSE(after->privacyWords().contains(QStringLiteral("](")));
    // A link is compared with the one page allowed, so another web address and a local file are
    // both ignored, and nothing reaches openPage.
    after->openLink(QStringLiteral("https://elsewhere.example/"));
    after->openLink(QStringLiteral("file:///etc/passwd"));
    EXPECT_TRUE(opened.isEmpty());
    after->openLink(kPrivacy.toString());
    EXPECT_EQ(opened, (QList<QUrl>{kPrivacy}));
}

} // namespace
