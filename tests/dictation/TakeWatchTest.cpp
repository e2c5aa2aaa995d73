// What runs beside a recording take: the microphone's signal, the microphone menu, the speech gate
// in the session and the cadence of the streamed upload, on the manual clock with scripted audio;
// and the walkthrough's hold on the keys.
#include "SessionFixture.h"
#include "audio/MicrophoneSettings.h"
#include "audio/WavFile.h"
#include "dictation/HandoffCadence.h"
#include "dictation/MicMenu.h"
#include "dictation/SignalWatch.h"
#include "dictation/TakeWatcher.h"
#include "dictionary/LearningSettings.h"

#include <QElapsedTimer>

using namespace vq;
using Phase = DictationSession::Phase;

namespace {

// MARK: the signal rules and the cadence

TEST(SignalWatchRules, VerdictsAtTheThresholds)
{
    struct Case {
        const char* name;
        std::optional<double> lastLive;
        bool heard;
        double now;
        SignalWatch::Verdict verdict;
    };
    using V = SignalWatch::Verdict;
    // Times count from a start at 100.0. With no live frame the start stands in for it, so 102.4
    // is 2.4 s and passes while 102.5 is dead. In the fifth row 7.5 s have gone by since the
    // start, yet the verdict is dead and not quiet, so the dead rule ranks first. Heard sound
    // outranks both.
    const Case cases[] = {
        {"nothing yet", std::nullopt, false, 102.4, V::none},
        {"no live frame for 2.5 s from the start", std::nullopt, false, 102.5, V::dead},
        {"live frames keep it alive", 102.0, false, 103.9, V::none},
        {"quiet from 4.0 s", 103.9, false, 104.0, V::quiet},
        {"live frames stopped 2.5 s ago", 105.0, false, 107.5, V::dead},
        {"sound heard wins", std::nullopt, true, 110.0, V::soundHeard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioLevelMonitor monitor;
        monitor.startedAt = 100.0;
        monitor.lastLiveFrameAt = c.lastLive;
        monitor.heardSound = c.heard;
        EXPECT_EQ(SignalWatch::judge(monitor, c.now), c.verdict);
    }
}

// Three levels matter: 0.0 is no live frame, 0.0007 is live but not yet sound, and 0.0008 is
// sound. The last, weaker frame shows that the peak holds the maximum and does not follow the
// latest value.
TEST(SignalWatchRules, FramesSetLivenessSoundAndPeak)
{
    AudioLevelMonitor monitor;
    monitor.report(0.0f, 1.0);
    EXPECT_FALSE(monitor.lastLiveFrameAt);
    monitor.report(0.0007f, 2.0);
    EXPECT_EQ(monitor.lastLiveFrameAt, 2.0);
    EXPECT_FALSE(monitor.heardSound);
    monitor.report(0.0008f, 3.0);
    EXPECT_TRUE(monitor.heardSound);
    monitor.report(0.0001f, 4.0);
    EXPECT_FLOAT_EQ(monitor.peak, 0.0008f);
}

TEST(HandoffCadenceRules, HandOffsAreAtLeastFiveSecondsApart)
{
    EXPECT_EQ(HandoffCadence::waitMs(false), 5000);
    EXPECT_EQ(HandoffCadence::waitMs(true), 500);
    HandoffCadence cadence(1000);
    // Starting at 1000, the call at 5500 is 4500 ms in and not due, the one at 6000 is. A due
    // answer restarts the clock by itself: 6500 would otherwise be 5500 ms after the start and due
    // as well. The next is due at 11'000, and 16'500 is 5500 ms after that.
    const std::pair<qint64, bool> feeds[] = {{1500, false},   {5500, false},  {6000, true},  {6500, false},
                                             {10'500, false}, {11'000, true}, {16'500, true}};
    for (const auto& [at, due] : feeds) {
        SCOPED_TRACE(at);
        EXPECT_EQ(cadence.handOffDue(at), due);
    }
}

// MARK: the menu's rows

TEST(MicMenuRows, OpenRulesPerMoment)
{
    using M = MicMenu::Moment;
    // The second argument counts only at rest: a start refuses the menu even with true, and a
    // recording allows it even with false.
    EXPECT_FALSE(MicMenu::mayOpen(M::starting, true));
    EXPECT_TRUE(MicMenu::mayOpen(M::recording, false));
    EXPECT_FALSE(MicMenu::mayOpen(M::atRest, false));
    EXPECT_TRUE(MicMenu::mayOpen(M::atRest, true));
}

TEST(MicMenuRows, SystemDefaultFirstThenFavouritesAndOthers)
{
    // Stands in for the real symbol lookup. A missing uid asks for the symbol of the system
    // default row, so each row's symbol shows which uid was passed.
    const auto symbol = [](const std::optional<QString>& uid) {
        return uid ? *uid + QStringLiteral(".sym") : QStringLiteral("default.sym");
    };
    const QList<MicrophoneSelection::MenuRow> entries = {
        {{QStringLiteral("usb"), QStringLiteral("Desk mic")}, true},
        {{QStringLiteral("bt"), QStringLiteral("Headset")}, false},
    };
    // The flag beside each device decides its row: false adds the "not connected" suffix and takes
    // the generic symbol in place of the lookup's "bt.sym".
    const QList<MicMenuRow> none = MicMenu::rows(std::nullopt, entries, symbol);
    ASSERT_EQ(none.size(), 3);
    EXPECT_EQ(none[0], (MicMenuRow{QString(), QStringLiteral("System default"), QStringLiteral("default.sym")}));
    EXPECT_EQ(none[1], (MicMenuRow{QStringLiteral("usb"), QStringLiteral("Desk mic"), QStringLiteral("usb.sym")}));
    EXPECT_EQ(none[2],
              (MicMenuRow{QStringLiteral("bt"), QStringLiteral("Headset (not connected)"), MicMenu::genericSymbol()}));

    // When the default device is known its name goes in brackets after the label; with no entries
    // that row is still there, so the menu is never empty.
    const QList<MicMenuRow> named = MicMenu::rows(AudioDevice{QStringLiteral("int"), QStringLiteral("Built-in")}, {},
                                                  symbol);
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named[0].name, QStringLiteral("System default (Built-in)"));
}

// MARK: the session

class TakeWatchTest : public test::SessionTest {
protected:
    // The first level feeds the meter and the second, the rms, feeds the signal watch. The zero
    // advance runs the queued report, without which the checks that follow would see the state
    // before it.
    void report(float rms)
    {
        recorder->onLevel(0.5f, rms);
        clock->advance(0);
    }
    // Reports every 100 ms for `ms`.
    void reportFor(qint64 ms, float rms)
    {
        // The clock moves before each report, so the last one lands exactly at `ms`: 2400 gives 24
        // reports, at 100 to 2400 ms. A length that is no multiple of 100 is rounded up.
        for (qint64 done = 0; done < ms; done += 100) {
            clock->advance(100);
            report(rms);
        }
    }
};

TEST_F(TakeWatchTest, WhileTheKeyStepTriesTheDictateKeyItIsReportedAndStartsNoTake)
{
    testingKey = true;
    press();
    release();
    // Two seconds pass so that a start put off to a timer would show up in the count as well.
    clock->advance(2000);
    EXPECT_EQ(keyHeldReports, (QList<bool>{true, false}));
    EXPECT_EQ(recorder->starts, 0);
    EXPECT_FALSE(session->current());

    testingKey = false;
    press();
    EXPECT_EQ(recorder->starts, 1) << "past the step the key dictates again";
    // The list keeps its two entries: outside the step a press is dictation and is no longer
    // reported to the walkthrough.
    EXPECT_EQ(keyHeldReports.size(), 2);
}

// The hold applies to starting only. If it also swallowed the release, a take begun before the
// microphone test would go on with no key held.
TEST_F(TakeWatchTest, WhileTheWalkthroughTestsTheMicrophoneNoKeyStartsATakeButARunningTakeEnds)
{
    testingMicrophone = true;
    press();
    release();
    toggle();
    clock->advance(2000);
    EXPECT_EQ(recorder->starts, 0);
    EXPECT_FALSE(session->current());

    testingMicrophone = false;
    press();
    ASSERT_EQ(recorder->starts, 1);
    testingMicrophone = true; // the check began while the key was held
    release();
    EXPECT_NE(session->phase(), Phase::recordingHold) << "a take already running still ends on release";
}

// MARK: the signal watch

TEST_F(TakeWatchTest, OnlyZeroFramesRaiseMicDeadOnceAfterTwoAndAHalfSeconds)
{
    press();
    // The report at 2.4 s must raise nothing and the one at 2.5 s must, the same limit the rules
    // test checks.
    reportFor(2400, 0.0f);
    EXPECT_FALSE(shownMessage());
    reportFor(100, 0.0f);
    EXPECT_EQ(shownMessage(), PillMessage::micDead);
    // Zero frames now run to 5.5 s, past the 4.0 s of the quiet hint, yet the hint stays off: a
    // dead signal has its message, and that is raised once and not with every report.
    reportFor(3000, 0.0f);
    EXPECT_EQ(logCount(QStringLiteral("message pill.msg.micDead raised")), 1);
    EXPECT_FALSE(pill->capsule().micQuietHint());
    // The first sound ends the message waiting for it.
    report(0.01f);
    EXPECT_FALSE(shownMessage());
}

TEST_F(TakeWatchTest, SilentFramesShowTheQuietHintAndSoundClearsIt)
{
    recorder->input = QStringLiteral("Desk mic");
    press();
    // An rms of 0.0002 is live but below the 0.0008 that counts as sound, so this is the quiet
    // case and not the dead one. Reports up to 3.9 s leave the hint off and the one at 4.0 s sets
    // it.
    reportFor(3900, 0.0002f);
    EXPECT_FALSE(pill->capsule().micQuietHint());
    reportFor(100, 0.0002f);
    EXPECT_EQ(pill->capsule().micQuietHint(), QStringLiteral("Desk mic"));
    const int writes = watch->quietHintWrites;
    reportFor(3000, 0.0002f);
    EXPECT_EQ(watch->quietHintWrites, writes); // written only when it changes
    EXPECT_FALSE(shownMessage()); // live frames: never micDead
    // The picker belongs to the hint, so sound has to close both; an open picker must not outlive
    // the hint it hangs on.
    pill->capsule().setMicHintPickerOpen(true);
    report(0.0008f);
    EXPECT_FALSE(pill->capsule().micQuietHint());
    EXPECT_FALSE(pill->capsule().micHintPickerOpen());
}

TEST_F(TakeWatchTest, TheHintNamesThisMicrophoneWhenTheInputHasNoName)
{
    press();
    reportFor(4000, 0.0002f);
    EXPECT_EQ(pill->capsule().micQuietHint(), QStringLiteral("this microphone"));
    // The end of the take clears the hint and drops the level monitor, so nothing measured in one
    // take is carried into the next.
    release();
    EXPECT_FALSE(pill->capsule().micQuietHint());
    EXPECT_FALSE(session->microphone().levelMonitor());
}

TEST_F(TakeWatchTest, LevelsReachTheMeter)
{
    press();
    recorder->onLevel(0.25f, 0.01f);
    // The report is handled on the main thread's next turn.
    EXPECT_FLOAT_EQ(pill->capsule().levels().last(), CapsuleState::kLevelFloor);
    clock->advance(0);
    EXPECT_FLOAT_EQ(pill->capsule().levels().last(), 0.25f);
    // The strip grows at its end: one report fills the last place and leaves the one before it at
    // the floor, so a report adds exactly one bar.
    EXPECT_FLOAT_EQ(pill->capsule().levels()[CapsuleState::kLevelCount - 2], CapsuleState::kLevelFloor);
    EXPECT_FLOAT_EQ(session->microphone().levelMonitor()->peak, 0.01f);
}

// MARK: the microphone menu

TEST_F(TakeWatchTest, TheMenuOpensPerPhase)
{
    // Idle, no message: nothing.
    session->microphone().openMenu();
    EXPECT_FALSE(pill->micMenu().micMenuOpen());
    // Idle under a message offering the microphone control.
    session->sessionMessages().raise(PillMessage::micNotFound);
    // At rest the menu depends on the message on show: micNotFound offers the microphone control
    // and opens it, noSpeech further down does not.
    session->microphone().openMenu();
    EXPECT_TRUE(pill->micMenu().micMenuOpen());
    session->microphone().dismissMenu();
    clock->advance(7000); // the message times out
    ASSERT_FALSE(shownMessage());
    // Idle under a message without it.
    session->sessionMessages().raise(PillMessage::noSpeech);
    ASSERT_EQ(shownMessage(), PillMessage::noSpeech);
    session->microphone().openMenu();
    EXPECT_FALSE(pill->micMenu().micMenuOpen());
    clock->advance(5000);
    // Starting: nothing.
    recorder->holdStarts = true;
    press();
    ASSERT_EQ(session->phase(), Phase::starting);
    session->microphone().openMenu();
    EXPECT_FALSE(pill->micMenu().micMenuOpen());
    recorder->endStart();
    clock->advance(0);
    ASSERT_EQ(session->phase(), Phase::recordingHold);
    // Recording: always, once.
    session->microphone().openMenu();
    EXPECT_TRUE(pill->micMenu().micMenuOpen());
    // A marker row is put into the open menu. Opening it again must change nothing, so the marker
    // has to survive; a rebuilt list would have lost it.
    QList<MicMenuRow> marked = *pill->micMenu().rows();
    marked.append(MicMenuRow{QStringLiteral("marker"), {}, {}});
    pill->micMenu().setRows(marked);
    session->microphone().openMenu();
    EXPECT_EQ(pill->micMenu().rows()->back().id, QStringLiteral("marker"));
    // Two openings count: the one under micNotFound and the one while recording. The refused calls
    // and the repeated one write no line. The single row is the system default, as no device is
    // listed.
    EXPECT_EQ(logCount(QStringLiteral("mic menu opened (1 rows)")), 2);
}

TEST_F(TakeWatchTest, ChoosingARowPicksTheMicrophoneAndClosesTheMenu)
{
    microphoneDevices.plug(QStringLiteral("usb"), QStringLiteral("Desk mic"));
    microphoneDevices.plug(QStringLiteral("int"), QStringLiteral("Built-in"));
    microphoneDevices.setDefault(QStringLiteral("int"));
    // The devices are plugged in first, so the first listing already holds them, and the session
    // is rebuilt afterwards to use this selection instead of the fixture's.
    microphones = std::make_shared<MicrophoneSelection>(microphoneDevices, settings.microphones(), *clock);
    int listings = 0;
    QObject::connect(microphones.get(), &MicrophoneSelection::listingApplied, [&] { ++listings; });
    rebuild();
    QElapsedTimer waited;
    waited.start();
    // The manual clock cannot drive this listing, so the loop waits in real time, for five seconds
    // at most; the assertion after it tells a time-out from success.
    while (listings < 1 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(listings, 1);

    press();
    session->microphone().openMenu();
    ASSERT_TRUE(pill->micMenu().micMenuOpen());
    ASSERT_GE(pill->micMenu().rows()->size(), 2);
    EXPECT_EQ(pill->micMenu().rows()->at(0).name, QStringLiteral("System default (Built-in)"));
    EXPECT_EQ(pill->micMenu().rows()->at(0).symbol, QStringLiteral("sym:default"));
    // An empty id stands for the system default row, which is the marked one as long as nothing
    // was chosen.
    EXPECT_EQ(pill->micMenu().micMenuSelected(), QString());
    pill->micMenu().chooseMicrophone(QStringLiteral("usb"));
    EXPECT_FALSE(pill->micMenu().micMenuOpen());
    EXPECT_EQ(microphones->tickedUID(), QStringLiteral("usb"));
    // The first row follows the system default again.
    session->microphone().openMenu();
    EXPECT_EQ(pill->micMenu().micMenuSelected(), QStringLiteral("usb"));
    // Choosing the empty id removes the choice instead of storing an empty uid, so tickedUID() has
    // no value afterwards.
    session->microphone().choose(QString());
    EXPECT_FALSE(microphones->tickedUID());
}

TEST_F(TakeWatchTest, ASwitchOfTheMicrophoneInUseShowsItsMessage)
{
    const AudioDevice alpha{QStringLiteral("a"), QStringLiteral("Alpha")};
    const AudioDevice beta{QStringLiteral("b"), QStringLiteral("Beta")};
    // The order of the list is the order of preference: Alpha is used while it is connected and
    // Beta only when Alpha is gone.
    settings.microphones().setFavouriteMicrophones({alpha, beta});
    microphoneDevices.plug(alpha.uid, alpha.name);
    microphoneDevices.plug(beta.uid, beta.name);
    microphones = std::make_shared<MicrophoneSelection>(microphoneDevices, settings.microphones(), *clock);
    int listings = 0;
    QObject::connect(microphones.get(), &MicrophoneSelection::listingApplied, [&] { ++listings; });
    rebuild();
    // The listing runs on the selection's own queue and comes back through the event loop.
    const auto listed = [&](int count) {
        QElapsedTimer waited;
        waited.start();
        while (listings < count && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Compares for equality, so a listing too many fails the step just as a missing one does.
        return listings == count;
    };
    ASSERT_TRUE(listed(1));

    struct Step {
        const char* name;
        std::function<void()> change;
        ShownMessage shown;
    };
    // The steps build on each other and cannot be reordered: the second needs Alpha gone, and the
    // third needs both microphones present again.
    const Step steps[] = {
        {"the favourite in use goes, the next one is used", [&] { microphoneDevices.unplug(alpha.uid); },
         ShownMessage::make(PillMessage::micUsing, beta.name)},
        {"the first favourite comes back", [&] { microphoneDevices.plug(alpha.uid, alpha.name); },
         ShownMessage::make(PillMessage::micBackOn, alpha.name)},
        {"every microphone goes",
         [&] {
             // Both go before the single notice, so one listing finds no device at all and no
             // switch to Beta is announced in between.
             microphoneDevices.unplug(alpha.uid);
             microphoneDevices.unplug(beta.uid);
         },
         ShownMessage::make(PillMessage::micNoneConnected)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int before = listings;
        step.change();
        // The notice has to be handled before the clock moves: the listing follows it after
        // kRelistDelayMs, and time advanced too early would not count towards that delay.
        microphoneDevices.notify();
        QCoreApplication::processEvents();
        clock->advance(MicrophoneSelection::kRelistDelayMs);
        ASSERT_TRUE(listed(before + 1));
        EXPECT_EQ(pill->message().shown(), step.shown);
        clock->advance(10'000); // past the message's time-out, so the next one shows at once
    }
}

TEST_F(TakeWatchTest, DismissingAClosedMenuWritesNothing)
{
    // A recording take lets the menu open, so the second half can show that the same call does
    // write its line when there is a menu to dismiss.
    press();
    session->microphone().dismissMenu();
    EXPECT_FALSE(logged(QStringLiteral("mic menu dismissed, nothing chosen")));
    session->microphone().openMenu();
    session->microphone().dismissMenu();
    EXPECT_TRUE(logged(QStringLiteral("mic menu dismissed, nothing chosen")));
}

// MARK: the streamed upload

TEST_F(TakeWatchTest, AShortHoldTakeSendsNoSlice)
{
    press();
    // Three seconds stay under the five of a first slice. At 32 bytes a millisecond the take is
    // 96'000 bytes, and all of them reach delivery as the tail.
    capture(3000, true, true);
    release();
    advanceInSteps(500);
    EXPECT_TRUE(slices().isEmpty());
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    EXPECT_EQ(delivery->handoffs[0].take->streamedBytes, 0);
    EXPECT_EQ(delivery->handoffs[0].tail.size(), 3000 * 32);
}

TEST_F(TakeWatchTest, ATwelveSecondHoldTakeSendsTwoFiveSecondSlices)
{
    press();
    capture(12'000, true, true);
    ASSERT_TRUE(waitForSlices(2));
    release();
    advanceInSteps(500);
    EXPECT_EQ(slices().size(), 2);
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    const std::shared_ptr<Take>& take = delivery->handoffs[0].take;
    // A slice of 160'000 bytes is five seconds. Of the 384'000 bytes recorded two slices take
    // 320'000, which leaves the last two seconds, 64'000 bytes, as the tail. Slices and tail
    // together must cover the take with no gap and no overlap.
    EXPECT_EQ(take->streamedBytes, 2 * 160'000);
    ASSERT_TRUE(take->uploader);
    EXPECT_EQ(take->uploader->sent(), 2);
    EXPECT_EQ(delivery->handoffs[0].tail.size(), 12'000 * 32 - 2 * 160'000);
}

TEST_F(TakeWatchTest, TheFirstSliceCarriesTheFieldsKeywords)
{
    // The preference and the field are set before rebuild(), so the session made there already has
    // both when the take begins.
    settings.learning().setContextAccuracy(true);
    field = TypingContext{};
    field->terms = {QStringLiteral("Kowalczyk"), QStringLiteral("Grafana")};
    rebuild();
    press();
    capture(12'000, true, true);
    ASSERT_TRUE(waitForSlices(2));
    EXPECT_EQ(slices()[0].header("X-Keywords"), QByteArray("Kowalczyk,Grafana"));
    EXPECT_EQ(slices()[1].header("X-Keywords"), std::nullopt) << "the first slice only";
    release();
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    const std::shared_ptr<Take>& take = delivery->handoffs[0].take;
    ASSERT_TRUE(take->context);
    EXPECT_EQ(take->context->terms, field->terms) << "the final request's keywords are the same";
}

TEST_F(TakeWatchTest, APracticeTakeDrainsButSendsNothing)
{
    session->beginRecording(TakeTrigger::hold, TakeDestination::practice);
    clock->advance(0);
    ASSERT_EQ(session->phase(), Phase::recordingHold);
    capture(11'000, true, true);
    const std::shared_ptr<Take> take = session->current();
    // The count covers what was drained, not what was sent: two five-second portions of the 11 s
    // are taken off although there is no uploader.
    EXPECT_EQ(take->streamedBytes, 2 * 160'000);
    EXPECT_FALSE(take->uploader);
    EXPECT_TRUE(slices().isEmpty());
}

// The fixture has no voice detector unless a test asks for one. The take must then go on without a
// gate and stream its audio as it is, not fail or wait.
TEST_F(TakeWatchTest, AHandsFreeTakeWithoutADetectorStreamsUngated)
{
    toggle();
    EXPECT_TRUE(logged(QStringLiteral("speech gate off: no voice detector ready, take runs ungated")));
    EXPECT_FALSE(session->gatedAudio());
    capture(5000, true, true);
    EXPECT_TRUE(waitForSlices(1));
}

TEST_F(TakeWatchTest, ACancelledTakeDiscardsItsStream)
{
    press();
    capture(5000, true, true);
    ASSERT_TRUE(waitForSlices(1));
    // Held here because the session lets go of the take on cancel, and the uploader is looked at
    // afterwards.
    const std::shared_ptr<Take> take = session->current();
    send(HotkeyEvent::of(HotkeyEvent::Kind::cancel));
    EXPECT_FALSE(take->uploader);
    advanceInSteps(1000);
    EXPECT_TRUE(waitForSlices(2)); // the delete
    EXPECT_EQ(deletes(), 1);
}

TEST_F(TakeWatchTest, AComposerTakeIsNeitherWatchedForSignalNorStreamed)
{
    // A tip card with its composer focused is what sends the next take to the composer instead of
    // the application in front.
    pill->setPhase(PillPhase::tip({}, {}, 0));
    pill->card().setComposerFocused(true);
    press();
    ASSERT_EQ(session->phase(), Phase::recordingHold);
    ASSERT_EQ(session->current()->destination, TakeDestination::composer);
    EXPECT_FALSE(session->microphone().levelMonitor());
    EXPECT_FALSE(session->current()->uploader);
    // Six seconds are past the limits of the signal watch, 2.5 s and 4.0 s, and past the first
    // slice at 5 s, so either would have shown itself by now.
    capture(6000, true, true);
    EXPECT_FALSE(shownMessage()); // no signal watch: silence raises nothing
    EXPECT_EQ(session->current()->streamedBytes, 0);
    EXPECT_TRUE(slices().isEmpty());
}

// MARK: the speech gate in the session

TEST_F(TakeWatchTest, NobodySpeaksInAHandsFreeTake)
{
    // Has to come before the toggle: a take started without a detector runs ungated.
    useVoiceDetectors();
    toggle();
    ASSERT_TRUE(session->gatedAudio());
    EXPECT_TRUE(logged(QStringLiteral("speech gate on (hands-free)")));
    // The silence adds up to 14.9 s, 15.5 s, 59.5 s and 60.5 s. The nudge therefore comes at about
    // 15 s and the cancel at 60 s, each checked just before and just after.
    capture(14'900, false);
    EXPECT_FALSE(pill->capsule().nudge());
    capture(600, false);
    EXPECT_EQ(pill->capsule().nudge(), SpeechNudge::quiet());
    const int nudgeWrites = watch->nudgeWrites;
    capture(44'000, false);
    EXPECT_EQ(watch->nudgeWrites, nudgeWrites); // published only when it changes
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
    capture(1000, false);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_TRUE(logged(QStringLiteral("cancelling take (no speech for 60 s)")));
    EXPECT_EQ(shownMessage(), PillMessage::noSpeech);
    EXPECT_FALSE(pill->capsule().nudge());
    EXPECT_TRUE(delivery->handoffs.empty());
}

// Here the silence follows speech, so the limits count from the end of the speech at 3 s: 29 s
// gives nothing, 30.5 s asks, 80.5 s warns, and at 90 s the take is finished and delivered, not
// cancelled.
TEST_F(TakeWatchTest, SpeechThenSilenceNudgesAndFinishesTheTakeByItself)
{
    useVoiceDetectors();
    toggle();
    capture(3000, true);
    capture(29'000, false);
    EXPECT_FALSE(pill->capsule().nudge()); // the pause began at about 3 s
    capture(1500, false);
    EXPECT_EQ(pill->capsule().nudge(), SpeechNudge::stillThere());
    EXPECT_TRUE(pill->capsule().gateQuiet());
    capture(50'000, false);
    ASSERT_TRUE(pill->capsule().nudge());
    EXPECT_EQ(pill->capsule().nudge()->kind(), SpeechNudge::Kind::stopping);
    // Copied while the take still runs, as the session gives up its gated audio afterwards and the
    // runner is needed for the flush below.
    const std::shared_ptr<SpeechGateRunner> runner = session->gatedAudio()->runner;
    capture(10'000, false);
    EXPECT_EQ(session->phase(), Phase::transcribing);
    EXPECT_TRUE(logged(QStringLiteral("finishing take (90 s without speech)")));
    EXPECT_FALSE(pill->capsule().nudge());
    EXPECT_FALSE(pill->capsule().gateQuiet());
    runner->sync(); // the gate's last flush
    clock->advance(0);
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    EXPECT_TRUE(delivery->handoffs[0].take->autoFinished);
    // The long silence was held back: far less than the 92 s recorded reaches delivery.
    const qsizetype pcm = delivery->handoffs[0].wav.size() - WavFile::kHeaderBytes;
    // One second is 32'000 bytes, so between three and six seconds arrive: all of the speech and
    // only a little of the silence around it.
    EXPECT_GT(pcm, 3 * 32'000);
    EXPECT_LT(pcm, 6 * 32'000);
}

TEST_F(TakeWatchTest, AFailedDetectorPassesTheRestOfTheTakeAndNeverCancelsIt)
{
    useVoiceDetectors(2); // fails at its third window
    toggle();
    // Seventy silent seconds are past the 60 s at which a working gate cancels. With the detector
    // gone silence can no longer be told from speech, so the take has to go on.
    capture(70'000, false);
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
    EXPECT_EQ(logCount(QStringLiteral("voice detector failed, the rest of the take is sent whole")), 1);
    finishGatedTake();
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    const qsizetype pcm = delivery->handoffs[0].wav.size() - WavFile::kHeaderBytes;
    // More than 69 of the 70 s must arrive, so audio the gate was holding at the failure is passed
    // on too, not just what came later.
    EXPECT_GT(pcm, 69 * 32'000);
}

TEST_F(TakeWatchTest, FinishingWhileAwaitingSpeechDeliversNoGatedAudio)
{
    useVoiceDetectors();
    toggle();
    capture(4000, false);
    finishGatedTake();
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    // A header and nothing else: the take is still handed over once, and delivery has to cope with
    // a recording that holds no samples.
    EXPECT_EQ(delivery->handoffs[0].wav.size(), WavFile::kHeaderBytes);
    EXPECT_TRUE(delivery->handoffs[0].tail.isEmpty());
}

TEST_F(TakeWatchTest, APromotedTakeIsGatedFromItsNextDrainWithItsStreamedPrefix)
{
    useVoiceDetectors();
    press();
    capture(5000, true, true);
    ASSERT_TRUE(waitForSlices(1));
    toggle();
    EXPECT_TRUE(logged(QStringLiteral("speech gate on (promoted mid-take)")));
    ASSERT_TRUE(session->gatedAudio());
    // The first five seconds went out before the gate existed. The gate notes them as its prefix,
    // so they are neither judged nor sent a second time.
    EXPECT_EQ(session->gatedAudio()->prefixBytes, 160'000);
    // Speaking from the start: silence only ever nudges after speech, never "no speech".
    capture(20'000, false);
    EXPECT_NE(pill->capsule().nudge(), SpeechNudge::quiet());
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
}

TEST_F(TakeWatchTest, AnEmptyHandOffIsNotSentButRestartsTheHandOffClock)
{
    useVoiceDetectors();
    toggle();
    capture(5000, false, true); // the first hand-off at 5 s carries nothing
    EXPECT_TRUE(slices().isEmpty());
    capture(3000, true, true); // speech from 5 s to 8 s
    capture(1900, true, true);
    // Had the empty hand-off left the clock alone, the first drain with speech would have been
    // sent at once, well before this check at 9.9 s.
    EXPECT_TRUE(slices().isEmpty()); // 9.9 s: the next hand-off is due at 10 s, not at once
    capture(200, true, true);
    EXPECT_TRUE(waitForSlices(1));
    EXPECT_GT(session->gatedAudio()->handed, 0);
}

TEST_F(TakeWatchTest, AFeedAnsweredAfterTheTakeFinishedIsDropped)
{
    useVoiceDetectors();
    toggle();
    capture(5000, true, true);
    // The copy keeps the runner alive after the session has dropped its own.
    const std::optional<GatedAudio> before = session->gatedAudio();
    ASSERT_TRUE(before);
    // The next drain's feed is in flight when the take finishes.
    recorder->pcm += QByteArray(16'000, '\0');
    clock->advance(500);
    toggle();
    before->runner->sync();
    // Delivers the late answer to a session whose take is over; it must not bring back the gated
    // audio or the nudge, nor cause a second hand-off.
    QCoreApplication::processEvents();
    EXPECT_FALSE(session->gatedAudio());
    EXPECT_FALSE(pill->capsule().nudge());
    clock->advance(0);
    EXPECT_EQ(delivery->handoffs.size(), 1u);
}

} // namespace
