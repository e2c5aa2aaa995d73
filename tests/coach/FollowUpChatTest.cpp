/*
 * Drives the follow-up chat of a coach card through the presentation fixture, from opening the
 * composer to the answer landing in the card. Asking a question adds its turn and a pending turn
 * at once and records what was sent in questions. The answer replaces the pending turn only when
 * the manual clock moves on, so a test can act between the two. The card keeps the chat, while the
 * window stands in for the keyboard and the presentation for the countdown.
 */
#include "PresentationFixture.h"
#include "core/Localized.h"
#include "pill/surface/CardState.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

class FollowUpChatTest : public PresentationTest {
public:
    FollowUpChatTest() { presentation.showTip(batch(tip(QStringLiteral("a"))), std::nullopt, 0); }
    // Pending turns are shown as "…", so one comparison checks the order of the chat and which
    // turns are still waiting.
    QStringList contents() const
    {
        QStringList out;
        for (const CoachChatTurn& turn : pill.card().chat())
            out.append(turn.pending ? QStringLiteral("…") : turn.content);
        return out;
    }
};

TEST_F(FollowUpChatTest, OpeningTheComposerTakesTheKeyboardAndStopsTheCountdown)
{
    pill.card().openChat();
    EXPECT_TRUE(pill.card().isChatting());
    EXPECT_TRUE(pill.card().isExpanded());
    EXPECT_TRUE(pill.card().composerFocused());
    EXPECT_TRUE(window.typing);
    EXPECT_TRUE(presentation.tipEngaged());
    EXPECT_FALSE(presentation.tipCountdown());
    // A minute passes with the card still up, which shows the countdown has really stopped and not
    // just been hidden.
    clock->advanceSeconds(60);
    EXPECT_TRUE(showsTip());
}

TEST_F(FollowUpChatTest, ClosingGivesTheKeyboardBackAndKeepsAChatWithSomethingInIt)
{
    struct Row {
        const char* name;
        QString draft;
        bool asked;
        bool staysOpen;
    };
    // The draft or the question alone is enough to keep the chat open. The keyboard goes back in
    // all three rows.
    for (const Row& row :
         {Row{"empty", QString(), false, false}, Row{"a typed draft", QStringLiteral("why"), false, true},
          Row{"a question asked", QString(), true, true}}) {
        SCOPED_TRACE(row.name);
        // A scenario of its own for each row keeps one row's chat and keyboard count out of the
        // next, so the count must be exactly 1.
        Scenario<FollowUpChatTest> t;
        t.pill.card().openChat();
        if (row.asked)
            t.pill.card().askFollowUp(QStringLiteral("why"));
        // The draft is set after asking because asking clears it. In the last row it is empty, so
        // only the question holds the chat open.
        t.pill.card().setDraft(row.draft);
        t.pill.card().closeChat();
        EXPECT_EQ(t.window.keyboardGivenBack, 1);
        EXPECT_FALSE(t.pill.card().composerFocused());
        EXPECT_EQ(t.pill.card().isChatting(), row.staysOpen);
    }
}

TEST_F(FollowUpChatTest, TheHistorySentLeavesOutThePendingTurn)
{
    pill.card().openChat();
    pill.card().setDraft(QStringLiteral("why"));
    pill.card().askFollowUp(QStringLiteral("why"));
    EXPECT_TRUE(pill.card().draft().isEmpty());
    EXPECT_EQ(contents(), (QStringList{QStringLiteral("why"), QStringLiteral("…")}));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].history.isEmpty());

    // A second question before the first is answered: its history holds only the settled turn.
    pill.card().askFollowUp(QStringLiteral("how"));
    ASSERT_EQ(questions.size(), 2);
    ASSERT_EQ(questions[1].history.size(), 1);
    EXPECT_EQ(questions[1].history[0].content, QStringLiteral("why"));

    // Both answers arrive within this second, and each takes the place of its own pending turn
    // instead of going to the end.
    clock->advanceSeconds(1);
    EXPECT_EQ(contents(),
              (QStringList{QStringLiteral("why"), QStringLiteral("About why"), QStringLiteral("how"),
                           QStringLiteral("About how")}));
    // Two questions and two answers are settled by now, which makes four turns. The new question
    // is not part of its own history.
    pill.card().askFollowUp(QStringLiteral("more"));
    EXPECT_EQ(questions[2].history.size(), 4);
}

// The failure text takes the place of the pending turn, so no turn is left waiting. The question
// is asked here without opening the composer first.
TEST_F(FollowUpChatTest, AFailedAnswerSaysTheCoachWasUnreachable)
{
    failAnswers = true;
    pill.card().askFollowUp(QStringLiteral("why"));
    clock->advanceSeconds(1);
    EXPECT_EQ(contents(), (QStringList{QStringLiteral("why"), localized("dictation.coach.unreachable")}));
}

// The clock moves only after the second card is up, so the answer comes due when its chat is gone.
// It must not start a chat on the new card.
TEST_F(FollowUpChatTest, AnAnswerAfterTheChatEndedIsDropped)
{
    pill.card().askFollowUp(QStringLiteral("why"));
    presentation.showTip(batch(tip(QStringLiteral("b"))), std::nullopt, 0); // a new card ends the chat
    clock->advanceSeconds(1);
    EXPECT_TRUE(pill.card().chat().isEmpty());
}

// The refusal leaves nothing behind: no question is sent and no turn is added to the card.
TEST_F(FollowUpChatTest, QuestionsAreAskedOnlyAboutACoachCard)
{
    presentation.dismissTip(false, true);
    presentation.showTranslation(TranslationCard{});
    pill.card().askFollowUp(QStringLiteral("why"));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(pill.card().chat().isEmpty());
}

} // namespace
} // namespace vq::test
