// The hand-off of a take's recording in the session: the stop, the tail not streamed, the speech
// gate's splice, each hand-off after its own stop and the next capture after the previous one, and
// the recordings filed when the application quits.
#include "TakeEngineFixture.h"
#include "audio/MicrophoneSettings.h"
#include "audio/WavFile.h"

using namespace vq;

namespace {

// Adds nothing to the base fixture, whose session, recorder, delivery, pill and clock the tests
// below drive. The separate type gives these cases their own suite name.
class TakeHandOffTest : public test::TakeEngineTest { };

TEST_F(TakeHandOffTest, AHoldTakeRecordsFinishesAndHandsItsRecordingOn)
{
    // Ducking is switched on before the press, because the test expects one duck and one restore
    // around the recording.
    settings.microphones().setDuckOtherAudio(true);
    press();
    EXPECT_EQ(session->phase(), Phase::recordingHold);
    EXPECT_TRUE(logged(QStringLiteral("take started — hold")));
    EXPECT_TRUE(session->hotkey().shouldInterceptEscape());
    EXPECT_TRUE(pill->isSessionShown());
    EXPECT_EQ(pill->phase(), PillPhase::recording());
    EXPECT_EQ(watch->shows, 1) << "shown once, at the press";
    ASSERT_TRUE(session->current());
    EXPECT_EQ(session->current()->key, QStringLiteral("mod-62"));

    // The fake builds its recording from whatever pcm holds when the stop completes, so the
    // samples can be put in at any time before the release.
    recorder->pcm = QByteArray(96000, '\x01'); // 3 s
    release();
    EXPECT_TRUE(logged(QStringLiteral("finishing take (dictate key released) — was hold")));
    EXPECT_EQ(session->phase(), Phase::transcribing);
    EXPECT_FALSE(session->hotkey().shouldInterceptEscape());
    EXPECT_EQ(pill->phase(), PillPhase::processing());
    EXPECT_EQ(crumbs,
              (QStringList{QStringLiteral("starting"), QStringLiteral("on"), QStringLiteral("stopping"),
                           QStringLiteral("stopped")}));
    EXPECT_EQ(ducking, (QStringList{QStringLiteral("duck"), QStringLiteral("restore")}));
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    const Handoff& handoff = delivery->handoffs[0];
    // A WAV made from PCM carries a 44-byte header ahead of its samples, so every expected size
    // here is 44 plus the bytes recorded.
    EXPECT_EQ(handoff.wav.size(), 44 + 96000);
    EXPECT_EQ(handoff.tail.size(), 96000) << "nothing was streamed: the whole take is the tail";
    EXPECT_EQ(handoff.grace, (std::pair<QString, qint64>{QStringLiteral("mod-62"), 0}));
    ASSERT_TRUE(handoff.graceReport);
    const std::optional<ReleaseGraceReport> report = handoff.graceReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->key, QStringLiteral("mod-62"));
    EXPECT_TRUE(pill->canCancelTakes());

    // Runs the retire callback the session passed along with the hand-off. Until then the take
    // stays in flight and can still be cancelled, even though its recording has stopped.
    delivery->retire(0);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(pill->isSessionShown()) << "the pill is handed back";
    EXPECT_FALSE(pill->canCancelTakes());
    EXPECT_TRUE(session->inFlight().empty());
}

TEST_F(TakeHandOffTest, TheTailIsTakenAfterTheStop)
{
    holdTake();
    recorder->pcm = QByteArray(3200, 'a');
    // Stands in for streaming: the tail is cut at the take's own count, not at the fake's. Of the
    // 3200 'a' bytes 1000 are gone, so 2200 remain, and the 640 'b' bytes follow them.
    session->current()->drainedBytes = 1000; // streamed before the release
    // Must be set before the release. The stop then parks on a gate, and the fake reads pcm only
    // once that gate opens, so bytes appended in between belong to the recording.
    recorder->holdStops = true;
    release();
    recorder->pcm += QByteArray(640, 'b'); // captured between the last drain and the stop
    recorder->endStop();
    settle();
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    EXPECT_EQ(delivery->handoffs[0].tail, QByteArray(2200, 'a') + QByteArray(640, 'b'));
}

TEST_F(TakeHandOffTest, EachHandOffWaitsForItsOwnStopAndTheNextCaptureForThePreviousStop)
{
    // Stays on for the whole test, so each of the two stops gets its own gate and endStop opens
    // the older one first.
    recorder->holdStops = true;
    holdTake();
    recorder->pcm = QByteArray(100, '1');
    release();
    press(); // a second take while the first still stops
    EXPECT_EQ(session->phase(), Phase::starting);
    EXPECT_EQ(recorder->starts, 1) << "the microphone opens only once the first stop finished";
    EXPECT_TRUE(delivery->handoffs.empty());

    recorder->endStop();
    settle();
    EXPECT_EQ(recorder->starts, 2);
    EXPECT_EQ(session->phase(), Phase::recordingHold);
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    EXPECT_EQ(delivery->handoffs[0].wav.size(), 144);

    // The first stop emptied pcm as it ended, so the second recording holds these 300 bytes alone
    // and its WAV is 344 bytes.
    recorder->pcm = QByteArray(300, '2');
    release();
    // The second release has only asked for its stop, which is still held, so the count must not
    // move yet.
    EXPECT_EQ(delivery->handoffs.size(), 1u);
    recorder->endStop();
    settle();
    ASSERT_EQ(delivery->handoffs.size(), 2u);
    EXPECT_EQ(delivery->handoffs[1].wav.size(), 344);
    EXPECT_EQ(delivery->handoffs[1].take->previous, delivery->handoffs[0].take) << "completion order holds";
}

// The spliced recording is the first prefix bytes of the original followed by the gated speech.
// The tail skips the bytes of speech already handed on, a count that leaves the prefix out: with 4
// and 2, the recording is "0123SPEECH" and the tail "EECH". Either count may run past its data; 60
// handed of 6 gives an empty tail.
TEST(GatedSpliceTest, ThePrefixThenTheGatedSpeechAndTheTailNotYetHanded)
{
    const QByteArray recording = WavFile::fromPcm("0123456789");
    struct Row {
        qint64 prefix;
        qint64 handed;
        QByteArray pcm;
        QByteArray tail;
    } rows[] = {
        {4, 0, "0123SPEECH", "SPEECH"}, {4, 2, "0123SPEECH", "EECH"},
        {4, 6, "0123SPEECH", ""},       {4, 60, "0123SPEECH", ""},
        {0, 0, "SPEECH", "SPEECH"},     {40, 3, "0123456789SPEECH", "ECH"}, // the recording is shorter than the prefix
    };
    for (const Row& row : rows) {
        // Folds both inputs into one number to tell the rows apart: prefix 4 with 2 handed shows
        // as 402.
        SCOPED_TRACE(row.prefix * 100 + row.handed);
        const auto spliced = GatedAudio::splice(recording, row.prefix, "SPEECH", row.handed);
        EXPECT_EQ(spliced.wav, WavFile::fromPcm(row.pcm));
        EXPECT_EQ(spliced.tail, row.tail);
    }
}

TEST_F(TakeHandOffTest, AGatedTakeDeliversThePrefixAndTheGatedSpeech)
{
    toggle();
    recorder->pcm = QByteArray("0123456789silence");
    // Ten of the 17 recorded bytes count as streamed, which leaves the 7 bytes of "silence" for
    // the gate's last call.
    session->current()->drainedBytes = 10;
    QByteArray lastSlice;
    GatedAudio gated;
    gated.prefixBytes = 4;
    gated.handed = 2;
    // Writes to a local by reference, so it has to run before the test body ends. It never
    // suspends, and the hand-off asserted below depends on its result.
    gated.finish = [&lastSlice](QByteArray slice, double, CancelToken) -> QCoro::Task<QByteArray> {
        lastSlice = slice;
        co_return QByteArray("SPEECH");
    };
    session->setGatedAudio(gated);
    toggle();
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    EXPECT_EQ(lastSlice, QByteArray("silence")) << "the gate's last slice is what the stop left undrained";
    EXPECT_EQ(delivery->handoffs[0].wav, WavFile::fromPcm("0123SPEECH"));
    EXPECT_EQ(delivery->handoffs[0].tail, QByteArray("EECH"));
    // The 10 bytes are the 4 of the prefix plus the 6 of "SPEECH".
    EXPECT_TRUE(logged(QStringLiteral("speech gate sent 10 of the take's bytes")));
}

TEST_F(TakeHandOffTest, QuittingHandsEveryRecordingNotYetWithDeliveryOverToBeFiled)
{
    // Each row leaves the session at a stage of its takes, then the application quits.
    struct Row {
        const char* stage;
        std::function<void()> arrange;
        std::vector<qsizetype> filedWavBytes; // the stopped recordings handed over at the quit
        std::size_t delivered; // takes delivery got the ordinary way
    };
    const std::vector<Row> rows = {
        {"idle", [] {}, {}, 0},
        {"recording",
         [this] {
             holdTake();
             recorder->pcm = QByteArray(64000, '\x01');
         },
         {44 + 64000},
         0},
        {"starting",
         [this] {
             recorder->holdStarts = true;
             press();
         },
         {},
         0},
        {"stopping after the release",
         [this] {
             recorder->holdStops = true;
             holdTake();
             recorder->pcm = QByteArray(32000, '\x01');
             release();
             // The stop already under way keeps its gate; clearing the flag only lets later stops
             // end at once.
             recorder->holdStops = false;
         },
         {44 + 32000},
         0},
        {"handed to delivery, and a second take recording",
         [this] {
             holdTake();
             recorder->pcm = QByteArray(32000, '\x01');
             release();
             holdTake();
             recorder->pcm = QByteArray(16000, '\x02');
         },
         {44 + 16000},
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage);
        session = makeSession();
        row.arrange();
        // The task is kept rather than awaited, so the test can open the held gates while the quit
        // is in progress.
        QCoro::Task<void> quitting = session->quit();
        // Most rows hold nothing, and endStop takes the front of the queue, which must not be
        // empty.
        if (!recorder->stopGates.empty())
            recorder->endStop(); // the stop asked for before the quit ends during it
        if (!recorder->startGates.empty())
            recorder->endStart();
        settle();
        ASSERT_TRUE(quitting.isReady()) << "the quit did not answer";
        EXPECT_EQ(delivery->quits, 1);
        std::vector<qsizetype> filed;
        for (const Handoff& h : delivery->filedAtQuit)
            filed.push_back(h.wav.size());
        EXPECT_EQ(filed, row.filedWavBytes);
        EXPECT_EQ(delivery->handoffs.size(), row.delivered) << "a recording was sent as the application quit";
        EXPECT_NE(session->phase(), Phase::recordingHold);

        // Compared with a snapshot rather than zero, since most rows have already started the
        // recorder once or twice.
        const int starts = recorder->starts;
        press();
        EXPECT_EQ(recorder->starts, starts) << "a take started after the quit";
    }
}

TEST_F(TakeHandOffTest, AQuitWaitsForAStopOnlySoLongAndEndsWithItsSession)
{
    recorder->holdStops = true;
    holdTake();
    recorder->pcm = QByteArray(32000, '\x01');
    QCoro::Task<void> quitting = session->quit();
    // One millisecond short of the bound the quit must still be waiting; the next one ends it. The
    // held stop never gave up its recording, so nothing is filed.
    clock->advance(DictationSession::kQuitStopMs - 1);
    EXPECT_FALSE(quitting.isReady());
    clock->advance(1);
    ASSERT_TRUE(quitting.isReady()) << "the quit waited past its bound";
    EXPECT_TRUE(delivery->filedAtQuit.empty());
    EXPECT_TRUE(logged(QStringLiteral("did not stop in time")));

    // A second session quits while its stop hangs, and goes before the bound: the quit, the stop
    // and the hand-off all end inside the session's destructor.
    session = makeSession();
    recorder->holdStops = true;
    holdTake();
    QCoro::Task<void> second = session->quit();
    EXPECT_FALSE(second.isReady());
    // No settle follows, so the quit has to finish within the destruction itself. The fake's held
    // stop copes with this by checking a shared pointer, cleared by the recorder's destructor, and
    // returns an empty take instead of reading pcm.
    session.reset();
    EXPECT_TRUE(second.isReady());
}

} // namespace
