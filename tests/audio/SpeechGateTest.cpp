// The speech gate on a scripted detector: what passes, when a pause turns quiet, the lead-in,
// the flush, and the nudges on their clock.
#include "audio/SpeechGate.h"

#include "audio/VoiceDetector.h"

#include <gtest/gtest.h>

#include <deque>

namespace vq {
namespace {

constexpr int kHop = 4000;

// Scores hops as a test scripts them: 'S' speech, '.' silence; silence once the script ends.
class ScriptedDetector final : public VoiceDetector {
public:
    explicit ScriptedDetector(const char* script)
    {
        for (const char* c = script; *c; ++c)
            m_script.push_back(*c == 'S' ? 0.9f : 0.1f);
    }
    float voiceScore(std::span<const qint16>) override
    {
        if (m_script.empty())
            return 0.1f;
        const float score = m_script.front();
        m_script.pop_front();
        return score;
    }

private:
    std::deque<float> m_script;
};

// Hop n holds the value n in every sample, so what passed tells which hops passed.
std::vector<qint16> hops(int from, int count)
{
    std::vector<qint16> out;
    for (int h = from; h < from + count; ++h)
        out.insert(out.end(), kHop, qint16(h));
    return out;
}

// The hop numbers of passed audio, with a partial hop's sample count where a hop was cut.
std::vector<int> hopNumbers(const std::vector<qint16>& passed)
{
    std::vector<int> numbers;
    for (size_t i = 0; i < passed.size(); i += kHop)
        numbers.push_back(passed[i]);
    return numbers;
}

SpeechGate gateWith(const char* script, bool speaking = false)
{
    return SpeechGate(std::make_shared<ScriptedDetector>(script), 100.0, speaking);
}

TEST(SpeechGateTest, SpeechPassesWithItsLeadInAndShortPausesPassWhole)
{
    // Eight silent hops (the ring keeps the last six), speech, a pause of six hops, speech.
    SpeechGate gate = gateWith("........SS......S");
    std::vector<qint16> passed = gate.ingest(hops(0, 17), 104.25);
    EXPECT_EQ(hopNumbers(passed), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_TRUE(std::holds_alternative<SpeechGate::Speaking>(gate.state()));
}

TEST(SpeechGateTest, TheSeventhSilentHopTurnsThePauseQuietPassingHalfASecond)
{
    SpeechGate gate = gateWith("S......");
    std::vector<qint16> passed = gate.ingest(hops(0, 7), 101.75);
    EXPECT_EQ(passed.size(), size_t(kHop));
    ASSERT_TRUE(std::holds_alternative<SpeechGate::Paused>(gate.state()));
    EXPECT_DOUBLE_EQ(std::get<SpeechGate::Paused>(gate.state()).since, 100.25) << "the first silent hop began";

    passed = gate.ingest(hops(7, 1), 102.0);
    ASSERT_EQ(passed.size(), 8000u) << "the first 0.5 s of the pause";
    EXPECT_EQ(passed.front(), 1);
    EXPECT_EQ(passed.back(), 2);
    ASSERT_TRUE(gate.isQuiet());
    EXPECT_DOUBLE_EQ(std::get<SpeechGate::Quiet>(gate.state()).since, 100.25);
    EXPECT_TRUE(gate.ingest(hops(8, 10), 104.5).empty()) << "silence while quiet passes nothing";
}

TEST(SpeechGateTest, SpeechAfterQuietBringsAtMostTheLeadIn)
{
    SpeechGate gate = gateWith("S..............S");
    const std::vector<qint16> passed = gate.ingest(hops(0, 16), 104.0);
    // Hop 0 passes, hops 1 and 2 (the tail), then six hops ending with the speech hop 15.
    EXPECT_EQ(hopNumbers(passed), (std::vector<int>{0, 1, 2, 10, 11, 12, 13, 14, 15}));
}

TEST(SpeechGateTest, PartialHopsWaitForTheRest)
{
    SpeechGate gate = gateWith("SSS");
    EXPECT_TRUE(gate.ingest(std::vector<qint16>(3999, 1), 100.0).empty());
    EXPECT_EQ(gate.ingest(std::vector<qint16>(6001, 1), 100.5).size(), 8000u);
    EXPECT_EQ(gate.flush().size(), 2000u) << "the rest of the partial hop";
    EXPECT_EQ(SpeechGate::samples(QByteArray(5, 'a')).size(), 2u);
    EXPECT_EQ(SpeechGate::samples(SpeechGate::bytes({-2, 7, 32767})), (std::vector<qint16>{-2, 7, 32767}));
}

TEST(SpeechGateTest, FlushHandsOverWhatEachStateHolds)
{
    SpeechGate awaiting = gateWith("..");
    awaiting.ingest(hops(0, 2), 100.5);
    EXPECT_TRUE(awaiting.flush().empty());
    EXPECT_TRUE(std::holds_alternative<SpeechGate::AwaitingSpeech>(awaiting.state()));

    SpeechGate paused = gateWith("S..");
    paused.ingest(hops(0, 3), 100.75);
    paused.ingest(std::vector<qint16>(100, 9), 100.8);
    const std::vector<qint16> held = paused.flush();
    EXPECT_EQ(held.size(), size_t(2 * kHop + 100));
    EXPECT_TRUE(std::holds_alternative<SpeechGate::Speaking>(paused.state()));

    SpeechGate quiet = gateWith("S.......");
    quiet.ingest(hops(0, 8), 102.0);
    ASSERT_TRUE(quiet.isQuiet());
    EXPECT_EQ(quiet.flush().size(), size_t(7 * kHop - 8000)) << "the ring: the rest of the pause";
}

TEST(SpeechGateTest, NudgesFollowTheSilence)
{
    const SpeechGate fresh = gateWith("");
    struct Row {
        double at;
        std::optional<SpeechGate::Nudge> nudge;
    };
    for (const Row& r : {Row{114.99, std::nullopt}, Row{115.0, SpeechNudge::quiet()}, Row{159.99, SpeechNudge::quiet()},
                         Row{160.0, SpeechNudge::noSpeech()}})
        EXPECT_EQ(fresh.tick(r.at), r.nudge) << r.at;

    SpeechGate paused = gateWith("S.");
    paused.ingest(hops(0, 2), 100.5); // the pause began at 100.25
    for (const Row& r : {Row{130.24, std::nullopt}, Row{130.25, SpeechNudge::stillThere()},
                         Row{180.24, SpeechNudge::stillThere()}, Row{180.25, SpeechNudge::stopping(10)},
                         Row{181.0, SpeechNudge::stopping(10)}, Row{181.25, SpeechNudge::stopping(9)},
                         Row{190.0, SpeechNudge::stopping(1)}, Row{190.25, SpeechNudge::autoFinish()}})
        EXPECT_EQ(paused.tick(r.at), r.nudge) << r.at;

    const SpeechGate promoted = gateWith("", true);
    EXPECT_EQ(promoted.tick(1000.0), std::nullopt) << "a promoted take never hears quiet or noSpeech";
}

} // namespace
} // namespace vq
