// What the session hands to coaching when it goes idle: a take's end and a message leaving let
// the cards held meanwhile show, and coach requests still running show the coaching indicator.
#include "../coach/PresentationFixture.h"
#include "SessionFixture.h"
#include "coach/TakeTips.h"

using namespace vq;
using Phase = DictationSession::Phase;
using Kind = PillPhase::Kind;

namespace {

// The session's coaching port over a real presentation of cards.
class PresentingTips final : public TakeTips {
public:
    explicit PresentingTips(TipPresentation& cards) : m_cards(cards) { }
    void emitTip(const TipEvent&) override { }
    void scheduleHoldTip() override { }
    void endHoldTip() override { }
    int coachInFlight() const override { return m_cards.inFlight(); }
    void presentTipsIfReady() override { m_cards.presentTipsIfReady(); }
    bool showCoachingIndicator() override { return m_cards.showCoachingIndicator(); }

private:
    TipPresentation& m_cards;
};

class SessionCoachingTest : public test::SessionTest {
protected:
    SessionCoachingTest()
    {
        presentation.setProgress(progress);
        TipPresentation::Links links;
        links.pill = pill;
        links.window = &window;
        links.sessionIdle = [this] { return session->phase() == Phase::idle; };
        links.messageActive = [this] { return session->messages().active().has_value(); };
        links.display = [] { return CoachDisplay::starter; };
        links.dwell = [] { return CoachDwell::standard; };
        presentation.attach(std::move(links));
        session->setTips(&tips);
    }
    ~SessionCoachingTest() override
    {
        session->setTips(nullptr);
        presentation.detach();
    }

    // The coach's answer for a take arrives: its card waits and is shown if the pill is free.
    void coachAnswers(const QString& before)
    {
        presentation.holdTip(test::PresentationTest::batch(test::PresentationTest::tip(before)));
        presentation.presentTipsIfReady();
    }
    bool showsCard(const QString& before) const
    {
        return pill->phase().is(Kind::tip) && pill->phase().coachTip().before == before;
    }

    std::shared_ptr<test::FakeProgress> progress = std::make_shared<test::FakeProgress>();
    test::RecordingWindow window{*pill};
    TipPresentation presentation{clock.get()};
    PresentingTips tips{presentation};
};

TEST_F(SessionCoachingTest, ACardHeldWhileATakeRecordsShowsOnceTheTakeIsDelivered)
{
    press();
    release();
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    press(); // the next take records while the coach answers the first
    ASSERT_EQ(session->phase(), Phase::recordingHold);
    coachAnswers(QStringLiteral("first"));
    EXPECT_FALSE(pill->phase().is(Kind::tip));
    delivery->retire(0);
    EXPECT_FALSE(pill->phase().is(Kind::tip)) << "a recording take keeps the pill";

    release();
    ASSERT_EQ(delivery->handoffs.size(), 2u);
    EXPECT_FALSE(pill->phase().is(Kind::tip)) << "a take still in flight keeps the pill";
    delivery->retire(1);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_TRUE(showsCard(QStringLiteral("first")));
    EXPECT_TRUE(presentation.heldTips().isEmpty());
}

TEST_F(SessionCoachingTest, ACoachRequestStillRunningShowsTheIndicatorAndItsAnswerTheCard)
{
    press();
    release();
    progress->running = 1;
    delivery->retire(0);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_TRUE(pill->phase().is(Kind::coaching));
    EXPECT_TRUE(pill->isSessionShown());

    progress->running = 0;
    coachAnswers(QStringLiteral("answered"));
    EXPECT_TRUE(showsCard(QStringLiteral("answered")));
}

TEST_F(SessionCoachingTest, AMessageOnThePillKeepsTheCardUntilTheMessageLeaves)
{
    press();
    release();
    delivery->retire(0);
    ASSERT_EQ(session->phase(), Phase::idle);
    ASSERT_TRUE(session->raise(PillMessage::noSpeech));
    coachAnswers(QStringLiteral("later"));
    EXPECT_FALSE(pill->phase().is(Kind::tip));
    ASSERT_EQ(presentation.heldTips().size(), 1);

    clock->advance(3'800);
    ASSERT_TRUE(session->messages().active()) << "the message stays its 4 s";
    EXPECT_FALSE(pill->phase().is(Kind::tip));
    clock->advance(400);
    EXPECT_FALSE(session->messages().active());
    EXPECT_TRUE(showsCard(QStringLiteral("later")));
}

} // namespace
