/*
 * Exercises the rules by which one active message gives way to another or goes away. raise()
 * offers a message with an optional argument and a time, and its result tells whether that message
 * became the active one; a refused offer leaves the active message and its time as they were. From
 * there a message can go through signal(), takeEnded(), dismiss(), expire() or clear(), depending
 * on what its definition allows. Times are plain seconds passed in by the caller, so the order of
 * calls and their numbers alone decide each result.
 */
#include "pill/messages/MessageCoordinator.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

using P = PillMessage;

TEST(MessageCoordinatorTest, AnIdleCoordinatorAcceptsAnyMessage)
{
    MessageCoordinator c;
    EXPECT_TRUE(c.raise(P::proofreadSelectText, std::nullopt, 10));
    ASSERT_TRUE(c.active());
    // The active entry holds the catalog's whole definition, not just the id.
    EXPECT_EQ(c.active()->def, MessageCatalog::def(P::proofreadSelectText));
    EXPECT_EQ(c.active()->raisedAt, 10);
    EXPECT_EQ(c.active()->argument, std::nullopt);
}

// Between two errors the take effect's rank decides (equal ranks replace); a notice never hides
// an error; an error always replaces a notice; a notice replaces a notice.
TEST(MessageCoordinatorTest, PrecedenceBetweenEveryKindOfMessage)
{
    // One message of each severity and take effect (no notice blocks a start).
    const P errorBlock = P::micNotFound, errorEnd = P::noSpeech, errorContinue = P::micDead,
            errorOutside = P::proofreadFailed;
    const P noticeEnd = P::savedToHistory, noticeContinue = P::micSwitched, noticeOutside = P::copiedInstead;
    // This order indexes both the rows and the columns of the table below, so a new kind needs its
    // place in all three. For example accepted[1][3] is false: with errorEnd active, errorOutside
    // is refused.
    const P kinds[] = {errorBlock, errorEnd, errorContinue, errorOutside, noticeEnd, noticeContinue, noticeOutside};
    // accepted[active][raised], in the order of `kinds`.
    const bool accepted[7][7] = {
        /* errorBlock     */ {true, false, false, false, false, false, false},
        /* errorEnd       */ {true, true, false, false, false, false, false},
        /* errorContinue  */ {true, true, true, false, false, false, false},
        /* errorOutside   */ {true, true, true, true, false, false, false},
        /* noticeEnd      */ {true, true, true, true, true, true, true},
        /* noticeContinue */ {true, true, true, true, true, true, true},
        /* noticeOutside  */ {true, true, true, true, true, true, true},
    };
    for (int a = 0; a < 7; ++a) {
        for (int r = 0; r < 7; ++r) {
            // A fresh coordinator for each of the 49 pairs keeps one pair's outcome out of the
            // next.
            MessageCoordinator c;
            ASSERT_TRUE(c.raise(kinds[a], std::nullopt, 1));
            // The time differs from the first raise so that raisedAt shows which raise won. On the
            // diagonal both ids are equal, and the time is the one thing that tells a restart from
            // a refusal.
            const bool result = c.raise(kinds[r], QStringLiteral("arg"), 2);
            EXPECT_EQ(result, accepted[a][r])
                << qPrintable(kinds[a].caseName()) << " then " << qPrintable(kinds[r].caseName());
            EXPECT_EQ(c.active()->def.id, result ? kinds[r] : kinds[a]);
            EXPECT_EQ(c.active()->raisedAt, result ? 2 : 1);
        }
    }
}

TEST(MessageCoordinatorTest, TheCasesBetweenNamedMessages)
{
    const struct {
        P active;
        P raised;
        bool accepted;
    } cases[] = {
        {P::micDead, P::micSwitched, false},
        {P::micSwitched, P::micBackOn, true},
        {P::micSwitched, P::noSpeech, true},
        {P::noSpeech, P::proofreadFailed, false},
        {P::noSpeech, P::micNotFound, true},
        {P::noSpeech, P::sessionExpired, true},
        {P::micNotFound, P::micDead, false},
        {P::outage, P::updatePaused, true}, // end with and without copyWords rank alike
    };
    for (const auto& t : cases) {
        MessageCoordinator c;
        c.raise(t.active, std::nullopt, 1);
        EXPECT_EQ(c.raise(t.raised, std::nullopt, 2), t.accepted)
            << qPrintable(t.active.caseName()) << " then " << qPrintable(t.raised.caseName());
        EXPECT_EQ(c.active()->def.id, t.accepted ? t.raised : t.active);
    }
}

TEST(MessageCoordinatorTest, RaisingTheActiveMessageAgainRestartsIt)
{
    MessageCoordinator c;
    c.raise(P::micUsing, QStringLiteral("Yeti"), 5);
    EXPECT_TRUE(c.raise(P::micUsing, QStringLiteral("Blue"), 7.5));
    EXPECT_EQ(c.active()->raisedAt, 7.5);
    EXPECT_EQ(c.active()->argument, QStringLiteral("Blue"));
    // Raising without an argument drops the old one; "Blue" must not linger from the raise before.
    EXPECT_TRUE(c.raise(P::micUsing, std::nullopt, 8));
    EXPECT_EQ(c.active()->argument, std::nullopt);
}

TEST(MessageCoordinatorTest, SignalsAndTheTakesEndClearOnlyWhereAnExitSaysSo)
{
    MessageCoordinator c;
    c.raise(P::micDead, std::nullopt, 1);
    // None of these is an exit of micDead, so it has to outlast all three before soundDetected
    // takes it.
    for (const MessageSignal s : {MessageSignal::micReconnected, MessageSignal::serverUp, MessageSignal::signedIn})
        c.signal(s);
    ASSERT_TRUE(c.active());
    c.signal(MessageSignal::soundDetected);
    EXPECT_FALSE(c.active());

    c.raise(P::micDead, std::nullopt, 2);
    c.takeEnded();
    EXPECT_FALSE(c.active());

    // Unlike micDead, micNotFound stays when the take ends and waits for a microphone to
    // reconnect.
    c.raise(P::micNotFound, std::nullopt, 3);
    c.takeEnded();
    ASSERT_TRUE(c.active());
    c.signal(MessageSignal::micReconnected);
    EXPECT_FALSE(c.active());

    const struct {
        P message;
        MessageSignal clearing;
    } cleared[] = {{P::outage, MessageSignal::serverUp},
                   {P::updating, MessageSignal::serverUp},
                   {P::signInToDictate, MessageSignal::signedIn},
                   {P::sessionExpired, MessageSignal::signedIn},
                   {P::micWontStart, MessageSignal::micReconnected},
                   {P::micNoneConnected, MessageSignal::micReconnected}};
    for (const auto& t : cleared) {
        MessageCoordinator m;
        m.raise(t.message, std::nullopt, 1);
        m.signal(t.clearing);
        EXPECT_FALSE(m.active()) << qPrintable(t.message.caseName());
    }
}

TEST(MessageCoordinatorTest, AnIdleCoordinatorIgnoresSignalsAndTakeEnds)
{
    MessageCoordinator c;
    c.signal(MessageSignal::serverUp);
    c.takeEnded();
    // Equality with a new coordinator shows that the ignored calls left no trace.
    EXPECT_EQ(c, MessageCoordinator());
    EXPECT_FALSE(c.dismiss());
    EXPECT_FALSE(c.expire(1e9));
}

TEST(MessageCoordinatorTest, DismissTakesOnlyAStickyMessage)
{
    MessageCoordinator c;
    c.raise(P::micDead, std::nullopt, 1);
    EXPECT_FALSE(c.dismiss());
    EXPECT_TRUE(c.active());
    // micNoSound has to displace micDead here: dismiss() has just refused micDead, so the next
    // check passes only with the sticky message active.
    c.raise(P::micNoSound, std::nullopt, 2);
    EXPECT_TRUE(c.dismiss());
    EXPECT_FALSE(c.active());
    c.raise(P::micDead, std::nullopt, 3);
    c.clear(); // retry or the surface taken: whatever it is
    EXPECT_FALSE(c.active());
}

TEST(MessageCoordinatorTest, TheTimeoutRunsOutAtItsEndAndStandsStillWhileHeld)
{
    MessageCoordinator c;
    c.raise(P::micSwitched, std::nullopt, 10); // 2.5 s
    EXPECT_FALSE(c.expire(12.4));
    // hold() moves raisedAt to 11, which shifts the end from 12.5 to 13.5. At 13.4 only 2.4 s have
    // passed since then, so the message stays.
    c.hold(11); // the detail card was open until 11
    EXPECT_FALSE(c.expire(13.4));
    EXPECT_EQ(c.active()->raisedAt, 11);
    EXPECT_TRUE(c.expire(13.5)); // exactly the timeout
    EXPECT_FALSE(c.active());

    c.raise(P::micDead, std::nullopt, 0); // no timeout: only sound or the take's end
    EXPECT_FALSE(c.expire(1e6));
    EXPECT_TRUE(c.active());
}

TEST(MessageCoordinatorTest, CoordinatorsCompareByTheirActiveMessage)
{
    MessageCoordinator a, b;
    EXPECT_EQ(a, b);
    a.raise(P::micUsing, QStringLiteral("Yeti"), 1);
    EXPECT_NE(a, b);
    b.raise(P::micUsing, QStringLiteral("Yeti"), 1);
    EXPECT_EQ(a, b);
    // Raising the same message again restarts it, so b now differs from a in its time alone.
    b.raise(P::micUsing, QStringLiteral("Yeti"), 1.5);
    EXPECT_NE(a, b);
    // The time is back at a's value, which leaves the argument as the sole difference.
    b.raise(P::micUsing, QStringLiteral("Blue"), 1);
    EXPECT_NE(a, b);
}

} // namespace
