// The voice detector over a classifier, the spare kept ready, the gate's runner, and the real
// classifier on speech made at test time.
#include "audio/VoiceDetector.h"
#include "audio/SpeechGateRunner.h"

#include "core/Shared.h"
#include "support/LogCapture.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace vq {
namespace {

// Answers scripted window scores for each call, or fails on a call the test names.
class ScriptedClassifier final : public VoiceClassifier {
public:
    // Used up from the front, one entry for each successful call. Once the list is empty, analyze
    // still succeeds but leaves `scores` as the caller passed it.
    QList<QList<float>> answers;
    // Counted from 0, so the default of -1 matches no call and the classifier keeps succeeding.
    int failOnCall = -1;
    int calls = 0;
    bool analyze(std::span<const qint16>, QList<float>& scores) override
    {
        // The number is compared before it goes up: failOnCall = 3 fails the fourth call. The
        // failing call is counted too, but takes no entry from `answers`.
        if (calls++ == failOnCall)
            return false;
        if (!answers.isEmpty())
            scores = answers.takeFirst();
        return true;
    }
};

class VoiceDetectorTest : public ::testing::Test {
protected:
    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    // 4000 samples are 0.25 s at 16 kHz, the step the speech test below also uses.
    const std::vector<qint16> hop = std::vector<qint16>(4000, 100);
};

TEST_F(VoiceDetectorTest, ScoresTheLargestWindowAndEverythingAfterAFailure)
{
    auto classifier = std::make_unique<ScriptedClassifier>();
    // Moving the unique_ptr hands over ownership but does not move the object, so this reference
    // stays good while the detector holds the classifier, failure included: `calls` is read after
    // it.
    ScriptedClassifier& script = *classifier;
    script.answers = {{}, {0.3f, 0.8f}, {0.2f}};
    // Calls 0 to 2 use up the three answers and call 3 fails. The empty hop between them must not
    // reach the classifier: it would become call 3 and score 1.0 instead of 0.0, and the total of
    // four calls would not fit.
    script.failOnCall = 3;
    ClassifierVoiceDetector detector(std::move(classifier));
    EXPECT_EQ(detector.voiceScore(hop), 0.0f) << "no window yet";
    EXPECT_EQ(detector.voiceScore(hop), 0.8f);
    EXPECT_EQ(detector.voiceScore(hop), 0.2f);
    EXPECT_EQ(detector.voiceScore({}), 0.0f) << "an empty hop";
    EXPECT_EQ(detector.voiceScore(hop), 1.0f) << "failed: the rest passes whole";
    EXPECT_EQ(detector.voiceScore(hop), 1.0f);
    EXPECT_EQ(script.calls, 4) << "a failed classifier is not asked again";
    // The lines are counted, not just looked for, because a second hop follows the failure and
    // must not log again.
    int lines = 0;
    for (const auto& e : log->entries())
        lines += e.text.startsWith(QLatin1String("voice detector failed, the rest of the take is sent whole")) ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(VoiceDetectorTest, OneSpareIsBuiltAheadAndAFailedBuildLeavesNone)
{
    // Atomic, so the count holds even if the builder runs on another thread. `fail` is a plain
    // bool, which is why it changes only after sync() and before the next prepare().
    std::atomic_int builds = 0;
    bool fail = false;
    VoiceDetectorSpare spare([&](QString* error) -> std::unique_ptr<VoiceClassifier> {
        ++builds;
        if (fail) {
            *error = QStringLiteral("no classifier here");
            return nullptr;
        }
        return std::make_unique<ScriptedClassifier>();
    });
    spare.prepare();
    // Asking again while a spare is on its way or ready must not start a second build.
    spare.prepare();
    spare.sync();
    EXPECT_EQ(builds.load(), 1);
    EXPECT_NE(spare.take(), nullptr);
    EXPECT_EQ(spare.take(), nullptr) << "taken once";

    fail = true;
    spare.prepare();
    spare.sync();
    EXPECT_EQ(spare.take(), nullptr);
    EXPECT_TRUE(log->contains(QStringLiteral("voice detector unavailable, take runs ungated: no classifier here")));
}

// Every hop is speech: everything passes.
class AlwaysVoice final : public VoiceDetector {
public:
    float voiceScore(std::span<const qint16>) override { return 1.0f; }
};

TEST_F(VoiceDetectorTest, TheRunnerHandsOnWhatPassedSinceTheLastHandOver)
{
    SpeechGateRunner runner(SpeechGate(std::make_shared<AlwaysVoice>(), 0.0, true));
    // 5000 samples make 10000 bytes, one hop of 4000 samples and a remainder of 1000, so hops and
    // slices do not line up.
    const QByteArray slice = SpeechGate::bytes(std::vector<qint16>(5000, 3));
    SpeechGateRunner::Fed fed = QCoro::waitFor(runner.feed(slice, 0.3, 0));
    EXPECT_EQ(fed.fresh.size(), 8000) << "one whole hop";
    // The last argument is how many passed bytes the caller already has. The 1000 samples left
    // over and 5000 new ones give 6000: one more hop, with 2000 kept back.
    fed = QCoro::waitFor(runner.feed(slice, 0.6, 8000));
    EXPECT_EQ(fed.fresh.size(), 8000) << "the next whole hop";
    // An offset beyond everything passed so far gives an empty result, not an error.
    EXPECT_TRUE(QCoro::waitFor(runner.feed({}, 0.6, 1'000'000)).fresh.isEmpty());
    // Unlike feed, finish returns the whole take from its start: 15000 samples, 30000 bytes,
    // including the 7000 samples not yet handed over.
    const QByteArray all = QCoro::waitFor(runner.finish(slice, 0.9));
    EXPECT_EQ(all.size(), 3 * 5000 * 2) << "every sample, the last partial hop flushed";
}

// Speech made at test time: espeak-ng says a sentence, sox makes it 16 kHz mono PCM.
std::vector<qint16> spoken(const QString& folder, const QString& text)
{
    const QString wav = folder + QStringLiteral("/speech.wav");
    const QString raw = folder + QStringLiteral("/speech.raw");
    // execute waits for the program and returns a negative number if it cannot start, so a missing
    // tool also ends in an empty result, which the caller's size checks turn into a failure.
    if (QProcess::execute(QStringLiteral("espeak-ng"), {QStringLiteral("-w"), wav, text}) != 0)
        return {};
    // The raw output has no header, so the whole file can be read as samples. A second call
    // overwrites both files, which is fine because the samples are returned by value.
    if (QProcess::execute(QStringLiteral("sox"),
                          {wav, QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
                           QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-e"),
                           QStringLiteral("signed-integer"), raw}) != 0)
        return {};
    QFile file(raw);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return SpeechGate::samples(file.readAll());
}

// Quiet room noise rather than digital silence: what a real microphone hears between sentences.
std::vector<qint16> roomNoise(int samples)
{
    std::vector<qint16> out(static_cast<size_t>(samples));
    // The fixed seed gives the same noise on each run and each call. The multiplication wraps in
    // unsigned arithmetic, which is well defined.
    quint32 seed = 12345;
    for (qint16& s : out) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte modulo 40, less 20, gives -20 to 19: a top byte of 255 leaves 15 and
        // becomes -5.
        s = qint16(int(seed >> 24) % 40 - 20);
    }
    return out;
}

TEST_F(VoiceDetectorTest, TheRealClassifierHearsSpeechAndTheGateDropsTheSilenceBetween)
{
    QTemporaryDir dir;
    const std::vector<qint16> first = spoken(dir.path(),
                                             QStringLiteral("The quick brown fox jumps over the lazy dog."));
    const std::vector<qint16> second = spoken(dir.path(),
                                              QStringLiteral("Please send the report before noon tomorrow."));
    // More than one second each. This also guarantees at least two hops in speechScores below,
    // since the first half second of the sentence is left out.
    ASSERT_GT(first.size(), 16000u);
    ASSERT_GT(second.size(), 16000u);

    // Scores of speech and of silence, hop by hop.
    QString error;
    auto detector = std::make_shared<ClassifierVoiceDetector>(makeVoiceClassifier(&error));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The stream is 1 s of noise, the first sentence, 5 s of noise, the second sentence and 1 s of
    // noise. speechEnd and secondStart mark the two ends of the long pause.
    std::vector<qint16> stream = roomNoise(16000);
    stream.insert(stream.end(), first.begin(), first.end());
    const size_t speechEnd = stream.size();
    const std::vector<qint16> silence = roomNoise(5 * 16000);
    stream.insert(stream.end(), silence.begin(), silence.end());
    const size_t secondStart = stream.size();
    stream.insert(stream.end(), second.begin(), second.end());
    const std::vector<qint16> after = roomNoise(16000);
    stream.insert(stream.end(), after.begin(), after.end());

    std::vector<float> speechScores, silenceScores;
    // Hops go in stream order because the detector's score depends on what it heard before. A
    // partial hop at the end is not scored.
    for (size_t at = 0; at + 4000 <= stream.size(); at += 4000) {
        const float score = detector->voiceScore(std::span<const qint16>(stream.data() + at, 4000));
        // Counts from 0.5 s into the sentence (16000 samples of noise, then 8000 of speech), and
        // leaves out the hop that runs past the sentence's end.
        if (at >= 16000 + 8000 && at + 4000 <= speechEnd)
            speechScores.push_back(score);
        // The detector keeps hearing a voice for about a second after speech ends (measured:
        // 1.0, 1.0, 0.98, 0.48, then 0): silence counts from 1.5 s after the sentence.
        if (at >= speechEnd + 24000 && at + 4000 <= secondStart)
            silenceScores.push_back(score);
    }
    double speechMean = 0, silenceMax = 0;
    for (float s : speechScores)
        speechMean += s / double(speechScores.size());
    // The highest score, not the mean: a single silent hop at 0.45 or above fails the test.
    for (float s : silenceScores)
        silenceMax = std::max(silenceMax, double(s));
    EXPECT_GT(speechMean, 0.45) << "speech hops mostly count as speech";
    EXPECT_LT(silenceMax, 0.45) << "no silent hop counts as speech";

    // Through the gate: both sentences, and of the 5 s between them only what the detector still
    // heard as voice, the 0.5 s tail and the 1.5 s lead-in.
    SpeechGate gate(std::make_shared<ClassifierVoiceDetector>(makeVoiceClassifier()), 0.0, false);
    // The gate has a detector of its own, so nothing heard in the loop above affects it. It may
    // hold samples back until flush, so both parts are needed for the total.
    std::vector<qint16> passed = gate.ingest(stream, double(stream.size()) / 16000.0);
    const std::vector<qint16> rest = gate.flush();
    passed.insert(passed.end(), rest.begin(), rest.end());
    const size_t spokenSamples = first.size() + second.size();
    EXPECT_GE(passed.size(), spokenSamples * 8 / 10) << "the sentences pass";
    // Of the 5 s pause, about 1 s still heard as voice, the 0.5 s tail and the 1.5 s lead-in may
    // pass. That leaves about 2 s to drop, of which the bound asks for 1.5 s, 24000 samples.
    EXPECT_LE(passed.size(), stream.size() - size_t(1.5 * 16000)) << "the middle of the silence does not";
}

} // namespace
} // namespace vq
