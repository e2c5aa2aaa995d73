/*
 * Checks what a running take does when the audio configuration changes or its queue stops by
 * itself. An engine stopped by a change is restarted up to three times, after which, or after a
 * failed restart, the take moves to the audio queue. A queue that stops is restarted from the same
 * budget of three. The cases trigger events on the fakes, wait for the recorder's own queue to
 * handle them, and compare the log in order. The last two cases cover the heartbeat that the
 * diagnostics flag turns on.
 */
#include "audio/RecorderFixture.h"
#include "core/Localized.h"
#include "core/Shared.h"

using namespace vq;
using namespace vq::test;

namespace {

// The expected texts are spelled out whole, so a change to the recorder's wording has to be
// repeated here.
const QString kChangedRunning = QStringLiteral(
    "Audio configuration changed (capturing: true, engine running: true, input: Built-in Microphone, "
    "input format: 2 ch, 48000 Hz, float32)");
const QString kChangedStopped = QStringLiteral(
    "Audio configuration changed (capturing: true, engine running: false, input: Built-in Microphone, "
    "input format: 2 ch, 48000 Hz, float32)");
const QString kEngineRestarted = QStringLiteral("Engine restarted mid-take after the configuration change");
const QString kMoved = QStringLiteral("Take moved to the audio queue on Built-in Microphone");
const QString kQueueStopped = QStringLiteral("Audio queue stopped mid-take on Built-in Microphone");

// The recorder's lines from the first configuration or queue event on.
QStringList recoveryLines(const QStringList& all)
{
    QStringList out;
    // Turns true at the first matching line and stays true, so the lines of the start are dropped
    // and everything after the event is kept.
    bool on = false;
    for (const QString& line : all) {
        on = on || line.startsWith(QLatin1String("Audio configuration changed")) ||
            line.startsWith(QLatin1String("Audio queue stopped"));
        // Diagnostic lines are left out, so the lists below hold the recovery steps alone.
        if (on && !line.startsWith(QLatin1String("[diag]")))
            out << line;
    }
    return out;
}

TEST_F(RecorderTest, AConfigurationChangeThatLeavesTheCaptureAloneIsOnlyNoted)
{
    // stopsEngine tells the fake whether the change also stops its engine. A recovery is due only
    // if the take was capturing on the engine and that engine stopped, and each row misses one of
    // these conditions.
    struct Case {
        const char* name;
        bool onEngine;
        bool started;
        bool stopsEngine;
        QString line;
    };
    const Case cases[] = {
        {"engine still running", true, true, false, kChangedRunning},
        {"capturing on the queue", false, true, true,
         QStringLiteral("Audio configuration changed (capturing: true, engine running: false, input: Built-in "
                        "Microphone, input format: 2 ch, 48000 Hz, float32)")},
        {"idle", true, false, true,
         QStringLiteral("Audio configuration changed (capturing: false, engine running: false, input: none, input "
                        "format: 2 ch, 48000 Hz, float32)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Null clears the variable, which leaves the queue, the first route tried, to capture.
        setEnv("VOXQUILL_FORCE_ENGINE", c.onEngine ? "1" : nullptr);
        auto log = std::make_shared<RecordingSystemLog>();
        // The row's own log is put in place before the recorder is made, so the lines compared
        // below come from this row alone.
        ScopedShared<SystemLog> logScope{log};
        FakeAudioCapture routes(devices);
        const auto made = makeRecorder(routes);
        AudioRecorder& own = *made;
        if (c.started) {
            ASSERT_EQ(QCoro::waitFor(own.start({kBuiltin})), std::nullopt);
        }
        // Both counts are taken after the start, so finding them unchanged later means no restart
        // and no new queue.
        const int starts = routes.lastEngine()->starts;
        const size_t queues = routes.queues().size();
        routes.lastEngine()->changeConfiguration(c.stopsEngine);
        own.waitForQueue();
        QStringList texts;
        for (const auto& e : log->entries())
            texts << e.text;
        EXPECT_EQ(recoveryLines(texts), QStringList{c.line});
        EXPECT_EQ(routes.lastEngine()->starts, starts);
        EXPECT_EQ(routes.queues().size(), queues);
    }
}

TEST_F(RecorderTest, ThreeEngineRestartsThenTheTakeMovesToTheQueueAndKeepsItsSamples)
{
    setEnv("VOXQUILL_FORCE_ENGINE", "1");
    // The engine already delivers 16 kHz mono, so no resampler holds samples back and the take's
    // size can be checked to the byte.
    capture.setEngineFormat(AudioFormat{16000, 1});
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    auto engine = capture.lastEngine();
    engine->deliver(std::vector<float>(800, 0.25f), AudioFormat{16000, 1});
    // The first three changes each use up one restart. The fourth finds none left and moves the
    // take to the queue.
    for (int i = 0; i < 4; ++i) {
        engine->changeConfiguration(true);
        // Each change has to be handled before the next one is made, or the lines would not
        // alternate as expected.
        recorder->waitForQueue();
    }
    const QString changed = QStringLiteral(
        "Audio configuration changed (capturing: true, engine running: false, input: Built-in Microphone, "
        "input format: 1 ch, 16000 Hz, float32)");
    EXPECT_EQ(recoveryLines(lines()),
              (QStringList{changed, kEngineRestarted, changed, kEngineRestarted, changed, kEngineRestarted, changed,
                           kMoved}));
    // The start of the take and three restarts make four. The fourth change adds none.
    EXPECT_EQ(engine->starts, 4);
    EXPECT_FALSE(engine->isRunning());
    auto queue = capture.lastQueue();
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->uid, kBuiltin);
    queue->deliver(constantPCM(1000, 200));

    // No restarts are left: the queue stopping is only noted.
    queue->stopOnItsOwn();
    recorder->waitForQueue();
    EXPECT_EQ(lines().last(), kQueueStopped);
    EXPECT_EQ(queue->restarts, 0);

    const auto take = stop();
    // The engine's 800 samples make 1600 bytes and the queue's 200 make 400, after a 44-byte
    // header. The move keeps what was recorded before it.
    EXPECT_EQ(take.wav.size(), 44 + 1600 + 400);
    EXPECT_EQ(take.wav.mid(44 + 1600), constantPCM(1000, 200));
}

TEST_F(RecorderTest, AFailedEngineRestartHandsOverToTheQueueOrEndsTheTake)
{
    struct Case {
        const char* name;
        bool queueFails;
        QString last;
    };
    const Case cases[] = {
        {"queue takes over", false, kMoved},
        {"queue fails too", true,
         QStringLiteral("Audio queue could not take over mid-take: ") + localized("audio.error.couldntStart")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setEnv("VOXQUILL_FORCE_ENGINE", "1");
        auto log = std::make_shared<RecordingSystemLog>();
        ScopedShared<SystemLog> logScope{log};
        FakeAudioCapture routes(devices);
        // The first engine start succeeds, so the take gets going. The second one, which is the
        // restart after the change, fails with this text.
        routes.scriptEngineStarts({std::nullopt, QStringLiteral("device vanished")});
        // The take starts on the engine alone, so this failure is not met until the queue is asked
        // to take over.
        if (c.queueFails)
            routes.failQueue(kUsb, QueueFailure::Step::device, 5);
        const auto made = makeRecorder(routes);
        AudioRecorder& own = *made;
        ASSERT_EQ(QCoro::waitFor(own.start({kUsb})), std::nullopt);
        // A single failed restart is enough to hand over: the recorder does not go on to use its
        // other restarts on the engine.
        routes.lastEngine()->changeConfiguration(true);
        own.waitForQueue();
        QStringList texts;
        for (const auto& e : log->entries())
            texts << e.text;
        const QString changed = QStringLiteral(
            "Audio configuration changed (capturing: true, engine running: false, input: USB Microphone, "
            "input format: 2 ch, 48000 Hz, float32)");
        const QString last = c.queueFails ? c.last : QStringLiteral("Take moved to the audio queue on USB Microphone");
        EXPECT_EQ(
            recoveryLines(texts),
            (QStringList{changed, QStringLiteral("Engine restart after configuration change failed: device vanished"),
                         last}));
        // The force variable keeps the queue out of the start only. The hand-over creates one all
        // the same, and just one, whether it works or not.
        EXPECT_EQ(routes.queues().size(), 1u);
        EXPECT_EQ(routes.lastQueue()->isRunning(), !c.queueFails);
        // Either way the take can still be stopped with what it has.
        EXPECT_EQ(QCoro::waitFor(own.stopWithPeak()).wav.size(), 44);
    }
}

TEST_F(RecorderTest, AQueueThatStopsMidTakeIsRestartedWhileTheBudgetLasts)
{
    // One status for each restart in turn, where 0 is success. The failure with 7 uses up budget
    // like the others.
    capture.scriptQueueRestarts({0, 7, 0});
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    auto queue = capture.lastQueue();
    // Four stops meet a budget of three: restarted, failed, restarted, and the last one only
    // noted.
    for (int i = 0; i < 4; ++i) {
        queue->stopOnItsOwn();
        recorder->waitForQueue();
        if (i == 1) {
            std::lock_guard lock(queue->mutex);
            queue->running = true; // a failed restart leaves the stream as it was; it stops again later
        }
    }
    EXPECT_EQ(recoveryLines(lines()),
              (QStringList{kQueueStopped, QStringLiteral("Audio queue restarted mid-take"), kQueueStopped,
                           QStringLiteral("Audio queue restart failed (7)"), kQueueStopped,
                           QStringLiteral("Audio queue restarted mid-take"), kQueueStopped}));
    // The fourth stop asked for no restart, so the failed attempt must have been counted.
    EXPECT_EQ(queue->restarts, 3);
}

TEST_F(RecorderTest, AStopOfAQueueThatIsNoLongerCurrentIsIgnored)
{
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    auto old = capture.lastQueue();
    // The second start closes the first queue and makes the USB one current.
    ASSERT_EQ(start({kUsb}), std::nullopt);
    {
        // The closed queue is marked as running again, so that its stop below is a real change of
        // state.
        std::lock_guard lock(old->mutex);
        old->running = true;
        old->onRunningChanged = [this](bool) {}; // its handler is gone after the stop
    }
    // Both queues stop, but only the current one may be logged. A line for the built-in microphone
    // would mean the recorder still listens to the old queue.
    old->stopOnItsOwn();
    capture.lastQueue()->stopOnItsOwn();
    recorder->waitForQueue();
    EXPECT_EQ(linesContaining(QStringLiteral("Audio queue stopped mid-take")),
              QStringList{QStringLiteral("Audio queue stopped mid-take on USB Microphone")});
}

TEST_F(RecorderTest, WithoutTheDiagnosticsFlagThereIsNoHeartbeat)
{
    ASSERT_EQ(start({kBuiltin}), std::nullopt);
    // Long enough for three heartbeats if the flag were on.
    clock->advance(3500);
    recorder->waitForQueue();
    EXPECT_TRUE(linesContaining(QStringLiteral("[diag]")).isEmpty());
    // No timer is left while the take runs, so the start's timeout has been cancelled as well.
    EXPECT_EQ(clock->pendingTimers(), 0);
}

TEST_F(RecorderTest, WithTheDiagnosticsFlagATakeOf3Point5SecondsBeatsThreeTimes)
{
    // Set before the start, since the start itself writes the first diagnostic line.
    Defaults::shared().set(ServerFlags::advancedDiagnosticsRow.key, true);
    ASSERT_EQ(start({kBuiltin, std::nullopt}), std::nullopt);
    EXPECT_EQ(linesContaining(QStringLiteral("[diag] take requested")),
              QStringList{QStringLiteral("[diag] take requested, ladder [\"mic.builtin\", \"system default\"], "
                                         "default input Built-in Microphone, default output Speakers @ 48000 Hz")});
    auto queue = capture.lastQueue();
    // 1024 samples are 2048 bytes, and 16384 / 32768 gives the peak of 0.5 seen in every
    // heartbeat.
    queue->deliver(constantPCM(16384, 1024));
    clock->advance(1000);
    // Waiting after each second lets that heartbeat read its byte count before more is delivered.
    // Each one reports only what came since the last: 2048, then 0, then 1024.
    recorder->waitForQueue();
    clock->advance(1000);
    recorder->waitForQueue();
    queue->deliver(constantPCM(100, 512));
    // This brings the take to 3.5 seconds. The third heartbeat falls at 3 seconds and the stop
    // comes before a fourth.
    clock->advance(1500);
    const auto take = stop();
    // Three more seconds after the stop must add no heartbeat.
    clock->advance(3000);
    recorder->waitForQueue();
    EXPECT_EQ(
        linesContaining(QStringLiteral("[diag] heartbeat")),
        (QStringList{
            QStringLiteral(
                "[diag] heartbeat: +2048 bytes, engine running false, queue true, peak 0.5, on Built-in Microphone"),
            QStringLiteral(
                "[diag] heartbeat: +0 bytes, engine running false, queue true, peak 0.5, on Built-in Microphone"),
            QStringLiteral(
                "[diag] heartbeat: +1024 bytes, engine running false, queue true, peak 0.5, on Built-in Microphone")}));
    EXPECT_EQ(take.wav.size(), 44 + 3072);
}

} // namespace
