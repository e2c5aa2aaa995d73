/*
 * Starts a recorder on a ladder of microphones against fake capture devices, then checks which
 * rung and which route, audio queue or engine, ends up capturing, what is logged and what failure
 * report is sent. A rung tries its queue first and its engine second, and only then gives way to
 * the next rung. Faults are scripted into the fake before the start, because the start uses them
 * up as it climbs. The table-driven cases build a fake, a recorder and a report sink for each row,
 * so nothing leaks between rows. The timeout cases hold the queue gate shut and move the clock by
 * hand.
 */
#include "audio/RecorderFixture.h"
#include "core/Shared.h"

using namespace vq;
using namespace vq::test;

namespace {

using Step = QueueFailure::Step;

// Builds the expected report entry of a failed queue attempt. It has no formats key, unlike
// engineFailure, so comparing whole entries also checks that a queue failure carries none.
AudioStartFailure queueFailure(const char* rung, const char* error)
{
    // The rung names contain a middle dot, which is not ASCII, so they have to be decoded as UTF-8
    // to match.
    return {{QStringLiteral("rung"), QString::fromUtf8(rung)}, {QStringLiteral("error"), QString::fromUtf8(error)}};
}

// The default formats text suits the engine failures expected below, where hardware and client
// side both run at 48000 Hz with two channels.
AudioStartFailure engineFailure(const char* rung, const char* error,
                                const char* formats = "hw 48000.0/2 client 48000.0/2")
{
    return {{QStringLiteral("rung"), QString::fromUtf8(rung)},
            {QStringLiteral("error"), QString::fromUtf8(error)},
            {QStringLiteral("formats"), QString::fromUtf8(formats)}};
}

TEST_F(RecorderTest, AFirstRungNoLongerConnectedIsSkippedAndTheNextTriedUnderItsIndex)
{
    // The first UID belongs to no connected device, so that rung is passed over without an
    // attempt. The USB microphone keeps its place in the ladder and is logged as number 1, not
    // renumbered to 0.
    EXPECT_EQ(start({QStringLiteral("mic.gone"), kUsb}), std::nullopt);
    const QStringList texts = lines();
    // The filtered list is compared as a whole, so a second skipped rung would fail the test too.
    EXPECT_EQ(texts.filter(QStringLiteral("Ladder rung")),
              QStringList{QStringLiteral("Ladder rung 0 is no longer connected — skipped")});
    EXPECT_TRUE(texts.contains(QStringLiteral("Capture running on the audio queue (next microphone 1)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Recording started")));
    EXPECT_EQ(recorder->activeUID(), kUsb);
    EXPECT_EQ(recorder->inputName(), QStringLiteral("USB Microphone"));
    EXPECT_EQ(capture.lastQueue()->uid, kUsb);
    EXPECT_TRUE(diagnostics->reports().empty()); // an audio-queue success before any failure
}

TEST_F(RecorderTest, AQueueFailureOnTheFirstRungRecoversOnTheNextWithoutTheEngine)
{
    setEnv("VOXQUILL_FORCE_QUEUE", "1"); // else the engine is tried on the first rung before the next
    // The status 5 given here has to come back in the error text, as "start failed (5)".
    capture.failQueue(kBuiltin, Step::start, 5);
    EXPECT_EQ(start({kBuiltin, kUsb}), std::nullopt);
    EXPECT_TRUE(
        lines().contains(QStringLiteral("Audio queue rejected (chosen microphone): AudioQueue start failed (5)")));
    const auto reports = diagnostics->reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].failures,
              QList<AudioStartFailure>{queueFailure("chosen microphone · audio queue", "AudioQueue start failed (5)")});
    EXPECT_EQ(reports[0].recovered, QStringLiteral("next microphone 1 · audio queue"));
    // An engine object exists even when only the queue may be used, so its presence proves
    // nothing. Zero starts and zero taps show that it was left alone.
    ASSERT_EQ(capture.engines().size(), 1u);
    EXPECT_EQ(capture.lastEngine()->starts, 0);
    EXPECT_EQ(capture.lastEngine()->tapsInstalled, 0);
}

TEST_F(RecorderTest, AQueueFailureRecoveredByTheEngineOnTheSameRung)
{
    // With one rung and only its queue failing, success can come from nowhere but the engine on
    // the same rung. The step named here reappears in the message as "device failed".
    capture.failQueue(kBuiltin, Step::device, 5);
    EXPECT_EQ(start({kBuiltin}), std::nullopt);
    const auto reports = diagnostics->reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(
        reports[0].failures,
        QList<AudioStartFailure>{queueFailure("chosen microphone · audio queue", "AudioQueue device failed (5)")});
    EXPECT_EQ(reports[0].recovered, QStringLiteral("chosen microphone · engine"));
    EXPECT_TRUE(lines().contains(QStringLiteral("Capture running on the engine (chosen microphone)")));
    EXPECT_TRUE(capture.lastEngine()->isRunning());
}

TEST_F(RecorderTest, TheEngineIsRebuiltBeforeEveryAttemptAfterAFailedOne)
{
    // With every queue refusing, each rung falls through to its engine. Engines 0 and 1 are
    // scripted to fail below and engine 2 works, so the start succeeds on the last rung.
    for (const auto& uid : {kBuiltin, kUsb, kDisplay})
        capture.failQueue(uid, Step::create, -1);
    capture.failEngineStart(0, QStringLiteral("no clock"));
    capture.failEngineDevice(1, QStringLiteral("busy"));
    EXPECT_EQ(start({kBuiltin, kUsb, kDisplay}), std::nullopt);

    // Three engine attempts need two rebuilds: the first attempt uses the engine that is already
    // there. That is why three engines are counted below.
    EXPECT_EQ(linesContaining(QStringLiteral("Audio engine rebuilt")),
              QStringList(2, QStringLiteral("Audio engine rebuilt: previous rung failed")));
    EXPECT_EQ(capture.engines().size(), 3u);
    EXPECT_TRUE(lines().contains(QStringLiteral("Engine rejected (next microphone 1): busy")));
    EXPECT_TRUE(lines().contains(QStringLiteral("Input switched to Display Microphone")));
    const auto reports = diagnostics->reports();
    ASSERT_EQ(reports.size(), 1u);
    // Entries follow the order of the attempts, queue before engine on each rung. The last rung
    // adds only its queue, since its engine is the recovery, which makes 2 + 2 + 1 = 5 entries.
    const QList<AudioStartFailure> expected{
        queueFailure("chosen microphone · audio queue", "AudioQueue create failed (-1)"),
        engineFailure("chosen microphone · engine", "no clock"),
        queueFailure("next microphone 1 · audio queue", "AudioQueue create failed (-1)"),
        engineFailure("next microphone 1 · engine", "busy"),
        queueFailure("next microphone 2 · audio queue", "AudioQueue create failed (-1)"),
    };
    EXPECT_EQ(reports[0].failures, expected);
    EXPECT_EQ(reports[0].recovered, QStringLiteral("next microphone 2 · engine"));
    EXPECT_EQ(recorder->activeUID(), kDisplay);
}

TEST_F(RecorderTest, TheDefaultRungOnTheEngineWithoutADefaultInputIsCalledEngineDefault)
{
    setEnv("VOXQUILL_FORCE_ENGINE", "1");
    devices.setDefaultInput(std::nullopt);
    // An empty rung stands for the system default input. With no default device there is neither a
    // UID nor a name to show, so the stop line falls back to "engine default".
    EXPECT_EQ(start({std::nullopt}), std::nullopt);
    EXPECT_TRUE(lines().contains(QStringLiteral("Capture running on the engine (system default)")));
    EXPECT_EQ(recorder->activeUID(), std::nullopt);
    EXPECT_EQ(recorder->inputName(), std::nullopt);
    stop();
    EXPECT_TRUE(lines().contains(QStringLiteral("Recording stopped, 0 PCM bytes from engine default, peak RMS 0.0")));
}

TEST_F(RecorderTest, FailedStartsAnswerTheLastRecorderErrorOrCaptureFailed)
{
    // One row is a set of faults, a ladder, the error the start must answer and the number of
    // failures reported. Rungs that are skipped as disconnected add no failure.
    struct Case {
        const char* name;
        std::function<void(FakeAudioCapture&)> arrange;
        AudioRecorder::Ladder ladder;
        RecorderError expected;
        qsizetype failures;
    };
    const Case cases[] = {
        {"empty ladder", [](FakeAudioCapture&) {}, {}, RecorderError::noInputDevice(), 0},
        {"every rung gone",
         [](FakeAudioCapture&) {},
         {QStringLiteral("a"), QStringLiteral("b")},
         RecorderError::noInputDevice(),
         0},
        {"engine platform error last",
         [](FakeAudioCapture& c) {
             // The queue fails first and the engine second, so the engine's error decides. It is
             // plain platform text and not a RecorderError, so the answer is captureFailed and not
             // queueFailed with status 3.
             c.failQueue(kUsb, Step::start, 3);
             c.failEngineStart(1, QStringLiteral("device busy"));
         },
         {kUsb},
         RecorderError::captureFailed(),
         2},
        {"engine without a format",
         [](FakeAudioCapture& c) {
             c.failQueue(kUsb, Step::start, 3);
             // A format of 0 Hz and 0 channels makes the engine attempt fail with noInputDevice.
             // That is already a RecorderError, so it is answered as it is.
             c.setEngineFormat(AudioFormat{0, 0});
         },
         {kUsb},
         RecorderError::noInputDevice(),
         2},
        {"queue only, failing",
         [](FakeAudioCapture& c) {
             // With the engine ruled out, the queue's own error is the last one and reaches the
             // caller with its step and status.
             setEnv("VOXQUILL_FORCE_QUEUE", "1");
             c.failQueue(std::nullopt, Step::device, 9);
         },
         {std::nullopt},
         RecorderError::queueFailed(QStringLiteral("device"), 9),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before arrange runs, so a row that sets the variable keeps it and the other rows
        // start without it.
        qunsetenv("VOXQUILL_FORCE_QUEUE");
        // The sink and the fake are declared before the recorder, so they are destroyed after it
        // and outlive its use of them.
        auto reports = std::make_shared<RecordingDiagnostics>();
        FakeAudioCapture routes(devices);
        c.arrange(routes);
        const auto made = makeRecorder(routes, reports.get());
        AudioRecorder& own = *made;
        EXPECT_EQ(QCoro::waitFor(own.start(c.ladder)), c.expected);
        own.waitForQueue();
        const auto sent = reports->reports();
        // One report goes out for every failed start, even when no rung could be tried and its
        // failure list is empty.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].failures.size(), c.failures);
        EXPECT_EQ(sent[0].recovered, std::nullopt);
    }
}

TEST_F(RecorderTest, TheForceVariablesChooseTheRoutesOnlyWhenExactlyOne)
{
    // A null value means the variable is unset. The two flags tell which routes must have been
    // tried.
    struct Case {
        const char* forceEngine;
        const char* forceQueue;
        bool queueTried;
        bool engineTried;
        std::optional<RecorderError> expected;
    };
    // Each variable rules out the other route. With both set to "1" no route is left, so the start
    // answers noInputDevice without trying anything.
    const Case cases[] = {
        {nullptr, "1", true, false, std::nullopt},
        {"1", nullptr, false, true, std::nullopt},
        {"1", "1", false, false, RecorderError::noInputDevice()},
        {"true", nullptr, true, false, std::nullopt}, // only exactly "1" counts
        {"0", " 1", true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.forceEngine ? c.forceEngine : "-") + "/" + (c.forceQueue ? c.forceQueue : "-"));
        // Null has to clear what an earlier row set: the second row would otherwise still see the
        // first row's queue variable, have both set and fail.
        setEnv("VOXQUILL_FORCE_ENGINE", c.forceEngine);
        setEnv("VOXQUILL_FORCE_QUEUE", c.forceQueue);
        auto reports = std::make_shared<RecordingDiagnostics>();
        FakeAudioCapture routes(devices);
        const auto made = makeRecorder(routes, reports.get());
        AudioRecorder& own = *made;
        EXPECT_EQ(QCoro::waitFor(own.start({kBuiltin})), c.expected);
        own.waitForQueue();
        EXPECT_EQ(!routes.queues().empty(), c.queueTried);
        // The engine exists on every row, so its start count is what tells whether it was tried.
        EXPECT_EQ(routes.lastEngine()->starts > 0, c.engineTried);
        const auto sent = reports->reports();
        if (c.engineTried) {
            // An engine success is reported even with no failure before it.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_TRUE(sent[0].failures.isEmpty());
            EXPECT_EQ(sent[0].recovered, QStringLiteral("chosen microphone · engine"));
        } else if (c.expected) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_TRUE(sent[0].failures.isEmpty());
        } else {
            // A queue that works at the first attempt is the normal case and sends no report.
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(RecorderTest, AStartPast8SecondsTimesOutAndALateSuccessIsTornDown)
{
    // With the gate shut the queue attempt hangs, so the start stays pending until the clock is
    // moved.
    capture.queueGate.close();
    // The outer optional tells whether the start has answered at all. The inner one is the answer,
    // where empty means success.
    std::optional<std::optional<RecorderError>> outcome;
    auto task = startInto(outcome, {kBuiltin});
    // 7999 ms is one short of the limit and must not answer yet. The next millisecond makes it
    // 8000.
    clock->advance(7999);
    EXPECT_FALSE(outcome);
    clock->advance(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, RecorderError::startTimedOut());
    // Opening the gate lets the held attempt succeed after the caller has already been told that
    // it timed out.
    capture.queueGate.open();
    const QStringList texts = lines();
    EXPECT_TRUE(texts.contains(QStringLiteral("Audio engine start timed out after 8.0s")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Engine came up after the start timeout — tearing it down")));
    EXPECT_TRUE(capture.lastQueue()->stopped);
    // A take started after it begins from nothing.
    EXPECT_EQ(start({kBuiltin}), std::nullopt);
    // A bare 44-byte header shows that the new take holds nothing from the abandoned one.
    EXPECT_EQ(stop().wav.size(), 44);
}

TEST_F(RecorderTest, ALateFailureAfterTheTimeOutIsDropped)
{
    // Without the engine as a fallback, the queue's failure is the end of the late attempt.
    setEnv("VOXQUILL_FORCE_QUEUE", "1");
    capture.failQueue(kBuiltin, Step::start, 4);
    capture.queueGate.close();
    std::optional<std::optional<RecorderError>> outcome;
    auto task = startInto(outcome, {kBuiltin});
    clock->advance(8000);
    QCoreApplication::processEvents();
    capture.queueGate.open();
    const QStringList texts = lines();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, RecorderError::startTimedOut());
    // The late rejection is still logged, but the answer stays startTimedOut. Nothing came up, so
    // there is no tear-down line either.
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Audio queue rejected (chosen microphone): AudioQueue start failed (4)")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Engine came up after the start timeout — tearing it down")));
    EXPECT_EQ(clock->pendingTimers(), 0);
}

TEST_F(RecorderTest, TheErrorsDescribeThemselvesByTheirKeys)
{
    // A queue failure shares its key with captureFailed, so the user sees the same text for both
    // and the step and status do not show in it.
    EXPECT_STREQ(RecorderError::queueFailed(QStringLiteral("start"), 1).descriptionKey(), "audio.error.couldntStart");
    EXPECT_STREQ(RecorderError::captureFailed().descriptionKey(), "audio.error.couldntStart");
    EXPECT_STREQ(RecorderError::noInputDevice().descriptionKey(), "audio.error.noInputDevice");
    EXPECT_STREQ(RecorderError::startTimedOut().descriptionKey(), "audio.error.startTimedOut");
    for (const auto& error :
         {RecorderError::captureFailed(), RecorderError::noInputDevice(), RecorderError::startTimedOut()})
        EXPECT_NE(error.localizedDescription(), QString::fromUtf8(error.descriptionKey())); // each has a text
}

} // namespace
