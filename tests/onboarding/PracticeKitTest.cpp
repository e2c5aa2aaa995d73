// The practice kit's rules: which text a field shows, what the hint says, which sentence names
// the key; and a sentence with a key cap cut into words and laid out in centred rows.
#include "onboarding/PracticeKit.h"
#include "onboarding/KeySentence.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

using State = PracticeKit::State;
using Field = PracticeKit::FieldShows;
using Hint = PracticeKit::HintShows;

TEST(PracticeKitTest, AFieldShowsItsTakeElseTheStepOnScreensPhaseElseItsPlaceholder)
{
    struct Row {
        bool hasTake;
        bool onScreen;
        State state;
        Field shows;
        bool green;
    };
    const Row rows[] = {
        {false, true, State::waiting, Field::placeholder, false},
        {false, true, State::recording, Field::recording, true},
        {false, true, State::transcribing, Field::transcribing, false},
        {false, true, State::failed, Field::placeholder, false},
        {false, true, State::heard, Field::placeholder, false},
        // Another step's field: never the phase, but green while any take records.
        {false, false, State::recording, Field::placeholder, true},
        {false, false, State::transcribing, Field::placeholder, false},
        // A stored take stays through the next take's phases.
        {true, true, State::recording, Field::take, true},
        {true, true, State::transcribing, Field::take, true},
        {true, false, State::failed, Field::take, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.hasTake << row.onScreen << int(row.state));
        EXPECT_EQ(PracticeKit::fieldShows(row.hasTake, row.onScreen, row.state), row.shows);
        EXPECT_EQ(PracticeKit::fieldGreen(row.hasTake, row.state), row.green);
        EXPECT_EQ(PracticeKit::fieldBorder(row.hasTake), row.hasTake ? 2 : 1);
    }
}

TEST(PracticeKitTest, TheHintShowsNotesForATakeElseThePhase)
{
    struct Row {
        OnboardingStep step;
        bool hasTake;
        State state;
        Hint shows;
    };
    const Row rows[] = {
        {OnboardingStep::tryMessage, false, State::waiting, Hint::instruction},
        {OnboardingStep::tryMessage, false, State::heard, Hint::instruction},
        {OnboardingStep::tryMessage, false, State::recording, Hint::recording},
        {OnboardingStep::tryMessage, false, State::transcribing, Hint::transcribing},
        {OnboardingStep::tryMessage, false, State::failed, Hint::failed},
        {OnboardingStep::tryMessage, true, State::recording, Hint::notes},
        {OnboardingStep::tryTeamChat, true, State::heard, Hint::notes},
        // The coach's step never shows notes under its take.
        {OnboardingStep::meetCoach, true, State::heard, Hint::meetAfter},
        {OnboardingStep::meetCoach, false, State::recording, Hint::recording},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << toWire(row.step).toStdString() << row.hasTake << int(row.state));
        EXPECT_EQ(PracticeKit::hintShows(row.step, row.hasTake, row.state), row.shows);
    }
    EXPECT_EQ(PracticeKit::hint(QStringLiteral("meetCoach"), true, QStringLiteral("heard")),
              QStringLiteral("meetAfter"));
    EXPECT_EQ(PracticeKit::field(false, true, QStringLiteral("transcribing")), QStringLiteral("transcribing"));
}

TEST(PracticeKitTest, TheHandsFreeSentenceIsTheTeamChatsOnceAKeyIsSet)
{
    using I = PracticeKit::Instruction;
    EXPECT_EQ(PracticeKit::instruction(OnboardingStep::tryTeamChat, false, true), I::handsFree);
    EXPECT_EQ(PracticeKit::instruction(OnboardingStep::tryTeamChat, false, false), I::standard);
    EXPECT_EQ(PracticeKit::instruction(OnboardingStep::tryMessage, false, true), I::standard);
    EXPECT_EQ(PracticeKit::instruction(OnboardingStep::tryTeamChat, true, true), I::screens);
}

TEST(KeySentenceTest, TheKeyStaysGluedToTheTextAroundIt)
{
    using W = KeySentence::Word;
    const auto word = [](const char* text) { return W{QString::fromUtf8(text), false, QString()}; };
    const auto key = [](const char* before, const char* after) {
        return W{QString::fromUtf8(before), true, QString::fromUtf8(after)};
    };
    struct Row {
        QString sentence;
        QList<W> words;
    };
    const Row rows[] = {
        {QStringLiteral("Hold \x01 and speak"), {word("Hold"), key("", ""), word("and"), word("speak")}},
        {QStringLiteral("Press (\x01), then  talk."), {word("Press"), key("(", "),"), word("then"), word("talk.")}},
        // Only the first slot is the key.
        {QStringLiteral("\x01 or \x01x"), {key("", ""), word("or"), word("x")}},
        {QStringLiteral("No key here"), {word("No"), word("key"), word("here")}},
        {QString(), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sentence.toStdString());
        EXPECT_EQ(KeySentence::words(row.sentence), row.words);
    }
}

TEST(KeySentenceTest, RowsAreFilledThenCentredAndWordsCentredDownTheirRow)
{
    // Three words of 40 with gaps of 4 in 100: two on the first row (84 wide, 8 in), one below.
    const QList<QSizeF> sizes{{40, 20}, {40, 26}, {40, 20}};
    const QList<QPointF> places = KeySentence::place(sizes, 4, 2, 100);
    EXPECT_EQ(places, (QList<QPointF>{{8, 3}, {52, 0}, {30, 28}}));
    // A word wider than the row takes a row of its own, flush with the leading edge.
    EXPECT_EQ(KeySentence::place({{150, 20}, {10, 20}}, 4, 0, 100), (QList<QPointF>{{0, 0}, {45, 20}}));
    EXPECT_TRUE(KeySentence::place({}, 4, 0, 100).isEmpty());
}

} // namespace
