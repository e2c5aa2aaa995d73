// The take engine of the dictation session on the manual clock: the hotkey table, the start of a
// take and its refusals, finishing and the hand-off, cancelling, release grace, the takes'
// bookkeeping and the pill's messages.
#include "TakeFakes.h"
#include "app/Settings.h"
#include "audio/WavFile.h"
#include "coach/ProTipSession.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "dictation/AccessibilityPermission.h"
#include "dictation/DictationSession.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeEventSource.h"
#include "fakes/FakeKeyLayout.h"
#include "fakes/FakePasteboard.h"
#include "pill/BarState.h"
#include "pill/CapsuleState.h"
#include "pill/CardState.h"
#include "pill/MessageState.h"
#include "pill/MicMenuState.h"
#include "pill/PillWatch.h"
#include "shell/AppDelegate.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

using namespace vq;
using Phase = DictationSession::Phase;
using Event = HotkeyMonitor::Event;
using EventKind = HotkeyMonitor::Event::Kind;

namespace {

class TakeEngineTest : public test::ClockTest {
protected:
    TakeEngineTest() { session = makeSession(); }
    ~TakeEngineTest() override
    {
        session.reset();
        clock->advance(0); // the session's cancelled tasks end while the clock is still there
    }

    std::unique_ptr<DictationSession> makeSession()
    {
        DictationSession::Collaborators with;
        source = std::make_shared<test::FakeEventSource>(); // a source serves the one core it started for
        with.source = source;
        auto r = std::make_unique<test::FakeTakeRecorder>();
        recorder = r.get();
        with.recorder = std::move(r);
        auto d = std::make_unique<test::FakeDelivery>();
        delivery = d.get();
        with.delivery = std::move(d);
        with.account = account;
        with.pasteboard = &pasteboard;
        with.defaults = defaults.get();
        with.preferences = SessionPreferences::feed(Settings::shared());
        with.frontApplication = [this] { return front; };
        with.ladder = [] { return AudioRecorder::Ladder{std::nullopt}; };
        with.probeService = [this]() { return probe(); };
        with.gracePin = [this] { return pin; };
        with.breadcrumb = [this](const QString& key, const QString& value) {
            if (key == QLatin1String("recording"))
                crumbs << value;
        };
        with.readMeta = [this](std::optional<RunningApp>, bool, CancelToken) -> QCoro::Task<DictationMeta> {
            DictationMeta read;
            read.styleCategory = category;
            co_return read;
        };
        with.readSelectedWords = [this](std::optional<RunningApp>, CancelToken) -> QCoro::Task<int> {
            ++selectionReads;
            const int words = selectedWords;
            co_return words;
        };
        with.micSymbol = [](const std::optional<QString>& uid) {
            return uid ? QStringLiteral("sym:") + *uid : QStringLiteral("sym:default");
        };
        with.openPlace = [this](const DetailAction& place) { placesOpened << place; };
        with.askToUpdate = [this] { ++updatesAsked; };
        with.duck = [this](double) { ducking << QStringLiteral("duck"); };
        with.restoreDucking = [this] { ducking << QStringLiteral("restore"); };
        auto s = std::make_unique<DictationSession>(std::move(with));
        pill = &s->pill();
        watch.emplace(*pill);
        s->start();
        return s;
    }
    QCoro::Task<bool> probe()
    {
        ++probes;
        co_return serviceUp;
    }

    void settle() { clock->advance(0); }
    void send(const Event& event)
    {
        session->handle(event);
        settle();
    }
    void press() { send(Event::dictateDown(rightCtrl)); }
    void release() { send(Event::dictateUp(rightCtrl)); }
    void toggle() { send(Event::of(EventKind::handsFreeToggle)); }
    void escape() { send(Event::of(EventKind::cancel)); }
    // A hold take, recording.
    void holdTake()
    {
        press();
        ASSERT_EQ(session->phase(), Phase::recordingHold);
    }
    bool logged(const QString& text) const { return log->contains(text); }
    std::optional<PillMessage> shownMessage() const
    {
        return pill->message().shown() ? std::optional(pill->message().shown()->def.id) : std::nullopt;
    }

    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<Defaults> defaultsScope{defaults};
    ScopedShared<Settings> settingsScope{std::make_shared<Settings>(*defaults)};
    ScopedShared<SystemLog> logScope{log};
    std::shared_ptr<test::FakeAccessibilityTrust> trust = test::FakeAccessibilityTrust::granted();
    ScopedShared<AccessibilityPermission> permission{std::make_shared<AccessibilityPermission>(trust)};
    std::shared_ptr<test::FakeEventSource> source = std::make_shared<test::FakeEventSource>();
    std::shared_ptr<test::FakeAccountGate> account = std::make_shared<test::FakeAccountGate>();
    test::FakePasteboard pasteboard;
    test::FakeTakeRecorder* recorder = nullptr;
    PillState* pill = nullptr;
    std::optional<test::PillWatch> watch; // what the session tells the pill
    test::FakeDelivery* delivery = nullptr;
    static RunningApp app(const char* id)
    {
        RunningApp a;
        a.id = QLatin1String(id);
        a.identities = {a.id};
        a.name = a.id;
        return a;
    }
    std::optional<RunningApp> front = app("org.example.Editor");
    // Releases act at once unless a test lets the grace learn: quick re-presses would teach it.
    std::optional<qint64> pin = 0;
    bool serviceUp = false;
    int probes = 0;
    QStringList crumbs;
    QStringList ducking;
    QList<DetailAction> placesOpened;
    int updatesAsked = 0;
    StyleCategory category = StyleCategory::work; // the style category the metadata reads
    int selectedWords = 3; // the words selected in the focused field
    int selectionReads = 0;
    const Shortcut rightCtrl = Settings::defaultDictation();
    std::unique_ptr<DictationSession> session;
};

// MARK: the road of a hold take

TEST_F(TakeEngineTest, AHoldTakeRecordsFinishesAndHandsItsRecordingOn)
{
    Settings::shared().setDuckOtherAudio(true);
    press();
    EXPECT_EQ(session->phase(), Phase::recordingHold);
    EXPECT_TRUE(logged(QStringLiteral("take started — hold")));
    EXPECT_TRUE(session->hotkey().shouldInterceptEscape());
    EXPECT_TRUE(pill->isSessionShown());
    EXPECT_EQ(pill->phase(), PillPhase::recording());
    EXPECT_EQ(watch->shows, 1) << "shown once, at the press";
    ASSERT_TRUE(session->current());
    EXPECT_EQ(session->current()->key, QStringLiteral("mod-62"));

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
    EXPECT_EQ(handoff.wav.size(), 44 + 96000);
    EXPECT_EQ(handoff.tail.size(), 96000) << "nothing was streamed: the whole take is the tail";
    EXPECT_EQ(handoff.grace, (std::pair<QString, qint64>{QStringLiteral("mod-62"), 0}));
    ASSERT_TRUE(handoff.graceReport);
    const std::optional<ReleaseGraceReport> report = handoff.graceReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->key, QStringLiteral("mod-62"));
    EXPECT_TRUE(pill->canCancelTakes());

    delivery->retire(0);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(pill->isSessionShown()) << "the pill is handed back";
    EXPECT_FALSE(pill->canCancelTakes());
    EXPECT_TRUE(session->inFlight().empty());
}

TEST_F(TakeEngineTest, TheTailIsTakenAfterTheStop)
{
    holdTake();
    recorder->pcm = QByteArray(3200, 'a');
    session->current()->drainedBytes = 1000; // streamed before the release
    recorder->holdStops = true;
    release();
    recorder->pcm += QByteArray(640, 'b'); // captured between the last drain and the stop
    recorder->endStop();
    settle();
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    EXPECT_EQ(delivery->handoffs[0].tail, QByteArray(2200, 'a') + QByteArray(640, 'b'));
}

TEST_F(TakeEngineTest, EachHandOffWaitsForItsOwnStopAndTheNextCaptureForThePreviousStop)
{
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

    recorder->pcm = QByteArray(300, '2');
    release();
    EXPECT_EQ(delivery->handoffs.size(), 1u);
    recorder->endStop();
    settle();
    ASSERT_EQ(delivery->handoffs.size(), 2u);
    EXPECT_EQ(delivery->handoffs[1].wav.size(), 344);
    EXPECT_EQ(delivery->handoffs[1].take->previous, delivery->handoffs[0].take) << "completion order holds";
}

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
        SCOPED_TRACE(row.prefix * 100 + row.handed);
        const auto spliced = GatedAudio::splice(recording, row.prefix, "SPEECH", row.handed);
        EXPECT_EQ(spliced.wav, WavFile::fromPcm(row.pcm));
        EXPECT_EQ(spliced.tail, row.tail);
    }
}

TEST_F(TakeEngineTest, AGatedTakeDeliversThePrefixAndTheGatedSpeech)
{
    toggle();
    recorder->pcm = QByteArray("0123456789silence");
    session->current()->drainedBytes = 10;
    QByteArray lastSlice;
    GatedAudio gated;
    gated.prefixBytes = 4;
    gated.handed = 2;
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
    EXPECT_TRUE(logged(QStringLiteral("speech gate sent 10 of the take's bytes")));
}

TEST_F(TakeEngineTest, NothingRunsForASessionThatIsGone)
{
    recorder->holdStops = true;
    holdTake();
    release(); // its stop still runs
    session->raise(PillMessage::outage); // the message clock and the probe run
    std::deque<AsyncEvent> stops = recorder->stopGates;
    session.reset();
    for (AsyncEvent& stop : stops)
        stop.set();
    clock->advance(60'000);
    account->signIn();
    EXPECT_EQ(probes, 0) << "the probe ended with its session; the stop's hand-off never ran";
}

// MARK: the hotkey table

TEST_F(TakeEngineTest, TheHandleTableRowByRow)
{
    struct Row {
        const char* name;
        Phase from;
        Event event;
        Phase after;
    };
    const Event down = Event::dictateDown(rightCtrl), up = Event::dictateUp(rightCtrl);
    const Event esc = Event::of(EventKind::cancel), hf = Event::of(EventKind::handsFreeToggle),
                resync = Event::of(EventKind::dictateResync), proofread = Event::of(EventKind::proofread),
                transform = Event::transform(TransformKind::polish), paste = Event::pasteRecent(1, 0);
    const Row rows[] = {
        {"down while holding", Phase::recordingHold, down, Phase::recordingHold},
        {"down while hands-free", Phase::recordingHandsFree, down, Phase::transcribing},
        {"down while starting", Phase::starting, down, Phase::starting},
        {"down while idle", Phase::idle, down, Phase::starting},
        {"down while transcribing", Phase::transcribing, down, Phase::starting},
        {"up while holding", Phase::recordingHold, up, Phase::transcribing},
        {"up while starting", Phase::starting, up, Phase::idle},
        {"up while hands-free", Phase::recordingHandsFree, up, Phase::recordingHandsFree},
        {"up while idle", Phase::idle, up, Phase::idle},
        {"up while transcribing", Phase::transcribing, up, Phase::transcribing},
        {"Escape while holding", Phase::recordingHold, esc, Phase::idle},
        {"Escape while hands-free", Phase::recordingHandsFree, esc, Phase::idle},
        {"Escape while starting", Phase::starting, esc, Phase::starting},
        {"Escape while idle", Phase::idle, esc, Phase::idle},
        {"Escape while transcribing", Phase::transcribing, esc, Phase::transcribing},
        {"toggle while holding", Phase::recordingHold, hf, Phase::recordingHandsFree},
        {"toggle while hands-free", Phase::recordingHandsFree, hf, Phase::transcribing},
        {"toggle while starting", Phase::starting, hf, Phase::starting},
        {"toggle while idle", Phase::idle, hf, Phase::starting},
        {"toggle while transcribing", Phase::transcribing, hf, Phase::starting},
        {"resync while idle", Phase::idle, resync, Phase::starting},
        {"resync while holding", Phase::recordingHold, resync, Phase::recordingHold},
        {"resync while starting", Phase::starting, resync, Phase::starting},
        {"proofread while holding", Phase::recordingHold, proofread, Phase::recordingHold},
        {"transform while holding", Phase::recordingHold, transform, Phase::recordingHold},
        {"paste again while holding", Phase::recordingHold, paste, Phase::recordingHold},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        session.reset();
        session = makeSession();
        recorder->holdStarts = true;
        switch (row.from) {
        case Phase::idle: break;
        case Phase::starting: session->handle(down); break;
        case Phase::recordingHold:
            session->handle(down);
            recorder->endStart();
            break;
        case Phase::recordingHandsFree:
            session->handle(hf);
            recorder->endStart();
            break;
        case Phase::transcribing:
            session->handle(down);
            recorder->endStart();
            settle();
            session->handle(up);
            break;
        }
        settle();
        ASSERT_EQ(session->phase(), row.from);
        session->handle(row.event);
        EXPECT_EQ(session->phase(), row.after);
        while (!recorder->startGates.empty())
            recorder->endStart();
        settle();
    }
}

TEST_F(TakeEngineTest, ReleasingWhileStartingAbandonsUnlessTheTakeIsHandsFree)
{
    recorder->holdStarts = true;
    press();
    toggle(); // the hands-free key during the start
    EXPECT_TRUE(logged(QStringLiteral("during startup — the take will be hands-free")));
    release();
    EXPECT_TRUE(logged(QStringLiteral("dictate key released during startup — the take is hands-free, it goes on")));
    recorder->endStart();
    settle();
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
    EXPECT_TRUE(logged(QStringLiteral("take started — hands-free")));

    toggle();
    EXPECT_EQ(session->phase(), Phase::transcribing);
    EXPECT_EQ(delivery->handoffs.back().grace, std::nullopt) << "a hands-free take hands no grace facts";
    EXPECT_FALSE(delivery->handoffs.back().graceReport);
}

TEST_F(TakeEngineTest, ASupersededStartClosesItsCaptureAndRaisesNothing)
{
    recorder->holdStarts = true;
    press();
    release(); // abandoned while the microphone opens
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(pill->isSessionShown()) << "the early pill is handed back";
    recorder->endStart();
    settle();
    EXPECT_EQ(recorder->cancels, 1) << "the capture opened too late is closed";
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(pill->message().shown());

    // Cancelling while starting: the log names it, no message either.
    press();
    session->cancelRecording(QStringLiteral("test"), PillMessage::noSpeech);
    EXPECT_TRUE(logged(QStringLiteral("cancelling take before it started (test)")));
    recorder->endStart();
    settle();
    EXPECT_FALSE(pill->message().shown());
    EXPECT_EQ(session->phase(), Phase::idle);
}

TEST_F(TakeEngineTest, EscapeClosesTheMicrophoneMenuFirstThenCancels)
{
    holdTake();
    pill->micMenu().setRows(QList<MicMenuRow>{});
    escape();
    EXPECT_FALSE(pill->micMenu().micMenuOpen());
    EXPECT_EQ(session->phase(), Phase::recordingHold);
    EXPECT_TRUE(logged(QStringLiteral("mic menu dismissed, nothing chosen")));

    escape();
    EXPECT_TRUE(logged(QStringLiteral("cancelling take (Escape)")));
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_EQ(recorder->cancels, 1);
    EXPECT_TRUE(delivery->handoffs.empty()) << "a cancelled take is never delivered";
    EXPECT_FALSE(session->hotkey().shouldInterceptEscape());
    EXPECT_EQ(crumbs.last(), QStringLiteral("stopped")) << "hang reports see no recording running";
    EXPECT_FALSE(pill->isSessionShown());
    EXPECT_FALSE(session->current());
}

TEST_F(TakeEngineTest, TheEchoOfAHandsFreeToggleIsIgnoredOnce)
{
    for (const qint64 gap : {249, 250}) {
        SCOPED_TRACE(gap);
        toggle();
        ASSERT_EQ(session->phase(), Phase::recordingHandsFree);
        toggle();
        delivery->retire(delivery->handoffs.size() - 1);
        settle();
        clock->advance(gap);
        session->setNextTakeFromBar(true);
        toggle();
        EXPECT_EQ(session->phase(), gap == 249 ? Phase::idle : Phase::recordingHandsFree);
        if (gap == 249) {
            EXPECT_TRUE(logged(QStringLiteral(
                "hands-free toggle 249 ms after the one that ended a take — ignored as its echo (phase idle)")));
            toggle(); // the guard is used up: the next toggle counts at once
            EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
            EXPECT_FALSE(session->current()->fromBar) << "the ignored echo cleared the bar's flag";
        } else {
            EXPECT_TRUE(session->current()->fromBar);
        }
        toggle();
        delivery->retire(delivery->handoffs.size() - 1);
        clock->advance(1000);
    }
}

TEST_F(TakeEngineTest, TheBarsDictateButtonTogglesHandsFreeAndMarksOnlyTheTakeItStarts)
{
    pill->bar().barDictate();
    ASSERT_EQ(session->phase(), Phase::recordingHandsFree);
    EXPECT_TRUE(session->current()->fromBar);
    pill->bar().barDictate();
    EXPECT_NE(session->phase(), Phase::recordingHandsFree);
    delivery->retire(delivery->handoffs.size() - 1);
    settle();
    clock->advance(1000);

    // Pressed during a held take it makes that take hands-free, which stays the key's.
    holdTake();
    pill->bar().barDictate();
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
    EXPECT_FALSE(session->current()->fromBar);
}

TEST_F(TakeEngineTest, PromotionMakesTheTakeHandsFreeAndForgetsItsKey)
{
    holdTake();
    toggle();
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
    EXPECT_TRUE(pill->isHandsFree());
    EXPECT_FALSE(session->current()->key);
    release();
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree) << "the release no longer matters";
    press();
    EXPECT_TRUE(
        logged(QStringLiteral("finishing take (dictate key pressed during a hands-free take) — was hands-free")));
    EXPECT_TRUE(delivery->handoffs.back().take->handsFree);
}

// MARK: release grace in the session

TEST_F(TakeEngineTest, APhantomReleaseTurnsTheGraceOnAndTheNextOneIsCaught)
{
    pin.reset();
    holdTake();
    release();
    delivery->retire(0);
    clock->advance(300);
    press(); // a phantom release: the previous take already ended
    EXPECT_TRUE(logged(QStringLiteral("phantom release after the take ended: dictate key back down 300 ms after its "
                                      "release — the sentence was split; release grace on for mod-62")));
    ASSERT_EQ(session->phase(), Phase::recordingHold);

    release();
    EXPECT_EQ(session->phase(), Phase::recordingHold) << "the grace window runs";
    EXPECT_TRUE(session->isReleaseGraceRunning());
    clock->advance(200);
    press();
    EXPECT_TRUE(
        logged(QStringLiteral("phantom release: dictate key back down 200 ms after its release — the take continues")));
    EXPECT_FALSE(session->isReleaseGraceRunning());
    clock->advance(5000);
    EXPECT_EQ(session->phase(), Phase::recordingHold) << "one take, never finished by the cancelled timer";

    release();
    clock->advance(599);
    EXPECT_EQ(session->phase(), Phase::recordingHold);
    clock->advance(1);
    EXPECT_EQ(session->phase(), Phase::transcribing);
    const Handoff& handoff = delivery->handoffs.back();
    EXPECT_EQ(handoff.take->graceMs, 600);
    EXPECT_EQ(handoff.grace, (std::pair<QString, qint64>{QStringLiteral("mod-62"), 600}));
    ASSERT_TRUE(handoff.graceReport);
    const std::optional<ReleaseGraceReport> report = handoff.graceReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->caught, QList<qint64>{200});
    EXPECT_EQ(report->cuts, QList<qint64>{300});
    EXPECT_TRUE(report->expiresAt);
}

// MARK: the start of a take

TEST_F(TakeEngineTest, RefusalsComeInOrderAndMakeNoTake)
{
    account->signedIn = false;
    account->consented = false;
    press();
    EXPECT_EQ(shownMessage(), PillMessage::signInToDictate);
    EXPECT_EQ(account->personActs, 1);
    EXPECT_EQ(account->consentAsks, 0);
    EXPECT_EQ(session->phase(), Phase::idle);

    account->signIn(); // the message waits for exactly this
    EXPECT_FALSE(pill->message().shown());
    press();
    EXPECT_TRUE(logged(QStringLiteral("no consent to the AI providers — not recording; asking")));
    EXPECT_EQ(account->consentAsks, 1);
    EXPECT_FALSE(session->current());

    account->consented = true;
    session->setDailyLimit(DailyLimit{clock->now().addSecs(3600), true});
    press();
    EXPECT_TRUE(logged(QStringLiteral("daily limit holds — not recording")));
    EXPECT_EQ(shownMessage(), PillMessage::dailyLimitEveryone);
    EXPECT_EQ(recorder->starts, 0);

    clock->advance(3600 * 1000);
    session->dismissMessage();
    press(); // the hold has passed: cleared, and the take starts
    EXPECT_EQ(session->phase(), Phase::recordingHold);
}

TEST_F(TakeEngineTest, ThePillComesAtThePressOnlyWhenTheMicrophoneIsAllowed)
{
    recorder->authorised = false;
    recorder->holdStarts = true;
    press();
    EXPECT_EQ(watch->shows, 0);
    recorder->endStart();
    settle();
    EXPECT_EQ(watch->shows, 1) << "shown once the take started";
    EXPECT_EQ(watch->resets, 1);
}

TEST_F(TakeEngineTest, EachStartErrorRaisesItsMessage)
{
    struct Row {
        std::optional<RecorderError> error;
        bool access;
        PillMessage message;
    } rows[] = {
        {RecorderError::noInputDevice(), true, PillMessage::micNotFound},
        {RecorderError::startTimedOut(), true, PillMessage::micNotResponding},
        {RecorderError::captureFailed(), true, PillMessage::micWontStart},
        {RecorderError::queueFailed(QStringLiteral("start"), -3), true, PillMessage::micWontStart},
        {std::nullopt, false, PillMessage::micDenied},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.message.value()));
        session.reset();
        session = makeSession();
        crumbs.clear();
        recorder->startError = row.error;
        recorder->access = row.access;
        press();
        EXPECT_EQ(shownMessage(), row.message);
        EXPECT_FALSE(session->current());
        EXPECT_EQ(session->phase(), Phase::idle);
        EXPECT_EQ(crumbs.contains(QStringLiteral("start failed")), row.access);
    }
}

// MARK: takes

TEST_F(TakeEngineTest, ContinuationAtTheOneSecondLimitAndOtherwise)
{
    struct Row {
        const char* name;
        qint64 gapMs;
        bool sameApp;
        bool formatting;
        bool continues;
    } rows[] = {
        {"at the limit", 1000, true, true, true},
        {"just past it", 1010, true, true, false},
        {"another application", 200, false, true, false},
        {"formatting off", 200, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        session.reset();
        session = makeSession();
        Settings::shared().setFormatting(row.formatting ? FormattingLevel::medium : FormattingLevel::off);
        front = app("org.example.Editor");
        holdTake();
        release();
        delivery->retire(0); // the first take is done (pasted)
        ASSERT_TRUE(delivery->handoffs[0].take->isDone());
        clock->advance(row.gapMs);
        if (!row.sameApp)
            front = app("org.example.Mail");
        press();
        const auto& second = session->current();
        ASSERT_TRUE(second);
        EXPECT_EQ(second->continuesPrevious, row.continues);
        EXPECT_EQ(second->previous != nullptr, row.continues) << "a done take is only a previous one to continue";
        release();
        delivery->retire(1);
    }
    Settings::shared().setFormatting(FormattingLevel::medium);
}

TEST_F(TakeEngineTest, TakesCompleteInTheOrderTheyWereMadeAndStopsFollowPastes)
{
    holdTake();
    release();
    holdTake(); // while the first is delivered
    const std::shared_ptr<Take> first = delivery->handoffs[0].take;
    const std::shared_ptr<Take> second = session->current();
    EXPECT_TRUE(second->continuesPrevious);
    EXPECT_TRUE(first->stripFinalStop) << "the first loses its full stop";
    release();

    // A paste already under way keeps its text: the next take joins onto what landed.
    holdTake();
    const std::shared_ptr<Take> third = session->current();
    EXPECT_TRUE(third->continuesPrevious);
    EXPECT_TRUE(second->stripFinalStop);
    release();
    third->pasteStarted = true;
    holdTake();
    const std::shared_ptr<Take> fourth = session->current();
    EXPECT_TRUE(fourth->continuesPrevious);
    EXPECT_FALSE(third->stripFinalStop);
    release();

    // Answers arrive last to first: completion still goes first to last.
    for (std::size_t i : {3u, 2u, 1u})
        delivery->retire(i);
    settle();
    EXPECT_FALSE(second->isDone() || third->isDone() || fourth->isDone());
    delivery->retire(0);
    for (int turn = 0; turn < 4; ++turn) // each completion wakes the next on a later turn
        settle();
    EXPECT_TRUE(first->isDone() && second->isDone() && third->isDone() && fourth->isDone());
    EXPECT_EQ(session->phase(), Phase::idle);
}

TEST_F(TakeEngineTest, AContinuationThatPastesNothingGivesThePreviousItsStopBack)
{
    holdTake();
    release();
    holdTake();
    release();
    const std::shared_ptr<Take> first = delivery->handoffs[0].take;
    EXPECT_TRUE(first->stripFinalStop);
    delivery->retire(1); // the second heard nothing
    EXPECT_FALSE(first->stripFinalStop);
}

TEST_F(TakeEngineTest, CancellingTheTakesInFlight)
{
    holdTake();
    release();
    holdTake();
    release();
    EXPECT_TRUE(pill->canCancelTakes());
    delivery->handoffs[0].take->pasteStarted = true;
    session->cancelTakes();
    EXPECT_TRUE(logged(QStringLiteral("cancelling 1 take(s) in flight (status ✕)")));
    const std::shared_ptr<Take> second = delivery->handoffs[1].take;
    EXPECT_TRUE(second->cancelled);
    EXPECT_TRUE(second->delivery.isCancelled());
    EXPECT_EQ(session->inFlight().size(), 1u);
    EXPECT_EQ(session->lastCursorTake(), nullptr) << "a later take does not chain onto a cancelled one";

    log->clear();
    session->cancelTakes(); // the one left has started pasting
    EXPECT_FALSE(logged(QStringLiteral("cancelling")));
    delivery->retire(0);
    EXPECT_FALSE(pill->canCancelTakes());
    EXPECT_EQ(session->phase(), Phase::idle);
}

// MARK: quitting

TEST_F(TakeEngineTest, QuittingHandsEveryRecordingNotYetWithDeliveryOverToBeFiled)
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
        QCoro::Task<void> quitting = session->quit();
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

        const int starts = recorder->starts;
        press();
        EXPECT_EQ(recorder->starts, starts) << "a take started after the quit";
    }
}

TEST_F(TakeEngineTest, AQuitWaitsForAStopOnlySoLongAndEndsWithItsSession)
{
    recorder->holdStops = true;
    holdTake();
    recorder->pcm = QByteArray(32000, '\x01');
    QCoro::Task<void> quitting = session->quit();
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
    session.reset();
    EXPECT_TRUE(second.isReady());
}

TEST(TakeChainTest, ALongChainIsReleasedWithoutRecursion)
{
    std::shared_ptr<Take> head;
    for (int i = 0; i < 100'000; ++i) {
        auto take = std::make_shared<Take>(TakeDestination::cursor, std::nullopt, std::nullopt, true, i);
        take->previous = std::move(head);
        head = std::move(take);
    }
    head.reset();
    SUCCEED();
}

TEST(TakeChainTest, FinishingTwiceCompletesOnceAndLateWaitersReturnAtOnce)
{
    auto first = std::make_shared<Take>(TakeDestination::cursor, std::nullopt, std::nullopt, true, 0);
    auto second = std::make_shared<Take>(TakeDestination::cursor, std::nullopt, std::nullopt, true, 1);
    second->previous = first;
    second->finish();
    second->finish();
    EXPECT_FALSE(second->isDone()) << "it waits for its previous";
    first->finish();
    QCoreApplication::processEvents();
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(second->previous, nullptr);
    auto late = second->done();
    EXPECT_TRUE(late.isReady());
}

// MARK: messages

TEST_F(TakeEngineTest, RaiseDuringATakeOnlyForMessagesThatRideTheRecordingPill)
{
    holdTake();
    const int shows = watch->shows;
    EXPECT_TRUE(session->raise(PillMessage::micBackOn, QStringLiteral("USB Mic")));
    EXPECT_EQ(pill->phase(), PillPhase::recording());
    EXPECT_EQ(watch->shows, shows) << "it rides on the pill already shown";
    EXPECT_EQ(pill->message().shown(), (ShownMessage::make(PillMessage::micBackOn, QStringLiteral("USB Mic"))));

    EXPECT_FALSE(session->raise(PillMessage::micDenied));
    EXPECT_TRUE(logged(QStringLiteral("message pill.msg.micDenied not shown: a take is recording")));

    clock->advance(2600); // micBackOn's time-out of 2.5 s, on 0.2 s ticks
    EXPECT_FALSE(pill->message().shown());
    EXPECT_EQ(session->phase(), Phase::recordingHold);
}

TEST_F(TakeEngineTest, TheWordsOfAnEndingTakeReachTheClipboardOnlyWithTheLineThatSaysSo)
{
    EXPECT_TRUE(session->raise(PillMessage::noSpeech, {}, QStringLiteral("not a copying one")));
    EXPECT_FALSE(session->raise(PillMessage::pasteCopied, {}, QStringLiteral("under a higher one")));
    EXPECT_TRUE(pasteboard.writes.isEmpty()) << "a refused line leaves what the person copied";
    clock->advance(4200); // noSpeech's time-out
    ASSERT_FALSE(pill->message().shown());

    EXPECT_TRUE(session->raise(PillMessage::pasteCopied, {}, QStringLiteral("shown")));
    EXPECT_EQ(pasteboard.writes, QStringList{QStringLiteral("shown")});
    session->dismissMessage();
    ASSERT_FALSE(pill->message().shown());

    holdTake();
    EXPECT_FALSE(session->raise(PillMessage::pasteCopied, {}, QStringLiteral("during a take")));
    EXPECT_TRUE(logged(QStringLiteral("message pill.msg.pasteCopied not shown: a take is recording")));
    EXPECT_EQ(pasteboard.writes, QStringList{QStringLiteral("shown")});
}

TEST_F(TakeEngineTest, AMessagesButtonPressedOnThePillDoesWhatItSays)
{
    const struct {
        PillMessage::Case message;
        std::optional<DetailAction> place; // where it leads, if anywhere
        int updates; // update requests made
    } rows[] = {
        {PillMessage::signInToDictate, DetailAction::signIn(), 0},
        {PillMessage::sessionExpired, DetailAction::signIn(), 0},
        {PillMessage::micDenied, DetailAction::open(DetailPlace::systemMicrophonePrivacy), 0},
        {PillMessage::updatePaused, std::nullopt, 1},
    };
    for (const auto& row : rows) {
        const PillMessage message(row.message);
        SCOPED_TRACE(message.rawValue().toStdString());
        placesOpened.clear();
        updatesAsked = 0;
        ASSERT_TRUE(session->raise(message));
        pill->message().messageAction(); // the button the view draws
        settle();
        EXPECT_EQ(placesOpened, row.place ? QList<DetailAction>{*row.place} : QList<DetailAction>{});
        EXPECT_EQ(updatesAsked, row.updates);
        EXPECT_EQ(shownMessage(), message) << "the message stays";
        pill->message().dismissMessage();
        settle();
        ASSERT_FALSE(pill->message().shown());
    }
}

TEST_F(TakeEngineTest, PrecedenceTimeOutsAndTheDetailHold)
{
    EXPECT_TRUE(session->raise(PillMessage::pasteCopied, {}, QStringLiteral("hello there")));
    EXPECT_EQ(pasteboard.writes, QStringList{QStringLiteral("hello there")});
    EXPECT_TRUE(session->raise(PillMessage::noSpeech)) << "an error replaces a notice";
    EXPECT_FALSE(session->raise(PillMessage::updating, {}, QString()));
    EXPECT_TRUE(logged(QStringLiteral("message pill.msg.updating dropped under a higher one")));
    EXPECT_EQ(pasteboard.writes.size(), 1) << "no words, no clipboard";

    session->dismissMessage(); // noSpeech has no dismiss exit
    EXPECT_EQ(shownMessage(), PillMessage::noSpeech);
    pill->message().setMessageDetailShown(true);
    clock->advance(6000);
    EXPECT_EQ(shownMessage(), PillMessage::noSpeech) << "the time-out waits while the detail is open";
    pill->message().setMessageDetailShown(false);
    clock->advance(3800);
    EXPECT_EQ(shownMessage(), PillMessage::noSpeech);
    clock->advance(400);
    EXPECT_FALSE(pill->message().shown());
    EXPECT_FALSE(pill->isSessionShown()) << "an idle pill goes once its message has";
}

TEST_F(TakeEngineTest, TheServiceProbeClearsAnOutageAndStopsWithoutAnAccount)
{
    int retried = 0;
    EXPECT_TRUE(session->raise(PillMessage::outage, {}, {}, [&] { ++retried; }));
    clock->advance(9900);
    EXPECT_EQ(probes, 0);
    clock->advance(200);
    EXPECT_EQ(probes, 1);
    serviceUp = true;
    clock->advance(10'000);
    EXPECT_EQ(probes, 2);
    EXPECT_FALSE(pill->message().shown());
    EXPECT_FALSE(pill->isSessionShown());

    serviceUp = false;
    session->raise(PillMessage::outage, {}, {}, [&] { ++retried; });
    account->signedIn = false;
    clock->advance(60'000);
    EXPECT_EQ(probes, 2) << "nobody signed in: the probe stops";
    EXPECT_TRUE(logged(QStringLiteral("service probe stopped: nobody is signed in")));
    account->signIn();
    clock->advance(10'000);
    EXPECT_EQ(probes, 3) << "it looks again once someone signs in";

    session->performMessageAction(MessageAction::retry);
    EXPECT_EQ(retried, 1);
    EXPECT_FALSE(pill->message().shown());
}

// MARK: the quiet-time rule

TEST_F(TakeEngineTest, TheQuietTimeRuleSeesATakeAndTheSessionsPillAsBusy)
{
    auto quiet = [&](double idleSeconds) {
        return AppDelegate::isQuietTime(AppDelegate::quietFacts(*session, idleSeconds, false));
    };
    EXPECT_TRUE(quiet(0)) << "nothing running, nothing shown";
    holdTake();
    EXPECT_FALSE(quiet(0)) << "a take recording";
    EXPECT_FALSE(quiet(300));
    recorder->pcm = QByteArray(32'000, '\x01');
    release();
    EXPECT_FALSE(quiet(0)) << "a take delivered";
    delivery->retire(0);
    EXPECT_TRUE(quiet(0)) << "the pill handed back";

    // A message after the take: the session is idle, its pill is not.
    session->raise(PillMessage::pasteCopied);
    ASSERT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(quiet(0)) << "the pill shows a message";
    EXPECT_TRUE(quiet(300)) << "nobody at the machine";
    session->dismissMessage();
    EXPECT_TRUE(quiet(0));
}

TEST_F(TakeEngineTest, TheTranslationSwitch)
{
    Settings& settings = Settings::shared();
    settings.setPreferredLanguages({QStringLiteral("en-GB")});
    pill->setPhase(PillPhase::tip({}, {}, 0));
    session->showPill();
    send(Event::of(EventKind::translateToggle));
    EXPECT_FALSE(pill->message().shown()) << "the message would cover the coach's card";
    session->hidePill();
    send(Event::of(EventKind::translateToggle));
    EXPECT_EQ(shownMessage(), PillMessage::translateUnavailable);

    settings.setPreferredLanguages({QStringLiteral("en-GB"), QStringLiteral("de-DE")});
    const bool before = settings.translateEnabled();
    send(Event::of(EventKind::translateToggle));
    EXPECT_EQ(settings.translateEnabled(), !before);
}

TEST_F(TakeEngineTest, AMicrophoneSwitchIsAnnouncedOnlyWhenThePillIsFree)
{
    holdTake();
    release();
    session->announceMicrophoneSwitch(PillMessage::micUsing, QStringLiteral("USB Mic"));
    EXPECT_TRUE(logged(QStringLiteral("microphone switch not announced: the pill is busy")));
    delivery->retire(0);
    session->announceMicrophoneSwitch(PillMessage::micUsing, QStringLiteral("USB Mic"));
    EXPECT_EQ(pill->message().shown(), (ShownMessage::make(PillMessage::micUsing, QStringLiteral("USB Mic"))));
}

} // namespace

// MARK: what a take starts with

TEST_F(TakeEngineTest, SelectedWordsAreCountedOnlyWhileTheTipThatUsesThemCanShow)
{
    struct Row {
        const char* name;
        bool showTips;
        bool retired;
        int expected;
    };
    const Row rows[] = {
        {"tips on", true, false, 3},
        {"tips off", false, false, 0},
        {"the tip retired", true, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Settings::shared().setShowTips(row.showTips);
        TipLedger ledger;
        if (row.retired)
            ledger.retired.insert(QStringLiteral("transformsAfterSelection"));
        Settings::shared().setTipLedger(ledger);
        settle(); // the session reads its preferences again
        selectionReads = 0;
        holdTake();
        EXPECT_EQ(session->current()->selectedWords, row.expected);
        EXPECT_EQ(selectionReads, row.expected ? 1 : 0) << "the field is not read when nothing needs the count";
        escape();
        ASSERT_EQ(session->phase(), Phase::idle);
    }
}

TEST_F(TakeEngineTest, ThePillShowsTheRecordingMicrophonesSymbol)
{
    holdTake();
    EXPECT_EQ(pill->capsule().micSymbol(), QStringLiteral("sym:default")) << "no device known: the system default's";
    escape();
    recorder->active = QStringLiteral("usb-headset");
    holdTake();
    EXPECT_EQ(pill->capsule().micSymbol(), QStringLiteral("sym:usb-headset"));
}

TEST_F(TakeEngineTest, AStyleIsAnnouncedWhenATakeStartsInAnotherThanTheOneLastShown)
{
    // The tag a take shows as it starts recording; the take is cancelled afterwards.
    const auto take = [this] {
        holdTake();
        const std::optional<StyleTag> shown = pill->capsule().styleTagShown() ? pill->capsule().styleTag()
                                                                              : std::nullopt;
        escape();
        return shown;
    };
    WritingStyles styles = Settings::shared().styles();
    holdTake();
    ASSERT_TRUE(pill->capsule().styleTag()) << "the first take of a session shows its style";
    EXPECT_EQ(*pill->capsule().styleTag(),
              (StyleTag{StyleAnnouncement::tagText(StyleCategory::work, styles), StyleCategory::work}));
    EXPECT_TRUE(pill->capsule().styleTagShown());
    clock->advance(StyleAnnouncement::kShownMs);
    EXPECT_FALSE(pill->capsule().styleTagShown()) << "it collapses after two seconds";
    EXPECT_TRUE(pill->capsule().styleTag());
    clock->advance(StyleAnnouncement::kCollapseMs);
    EXPECT_FALSE(pill->capsule().styleTag()) << "and goes half a second later";
    escape();

    EXPECT_FALSE(take()) << "the same style again is not announced";

    styles.setChoice(StyleCategory::work, StyleChoice::casual);
    Settings::shared().setStyles(styles);
    settle();
    const std::optional<StyleTag> changed = take();
    ASSERT_TRUE(changed) << "a changed style for the category is";
    EXPECT_EQ(changed->text, StyleAnnouncement::tagText(StyleCategory::work, styles));

    Settings::shared().setFormatting(FormattingLevel::off);
    category = StyleCategory::email;
    settle();
    EXPECT_FALSE(take()) << "without formatting no style is announced";
}

// MARK: the pro tips of takes

TEST_F(TakeEngineTest, AKeyHeldFiveSecondsShowsTheHoldTipUntilTheTakeEnds)
{
    test::FakeKeyLayout layout;
    ProTipSession::Links links;
    links.settings = &Settings::shared();
    links.pill = pill;
    links.layout = &layout;
    links.phase = [this] { return session->phase(); };
    links.currentTake = [this] { return session->current().get(); };
    session->setTips(new ProTipSession(std::move(links), session.get()));

    holdTake();
    clock->advance(ProTipSession::kHoldTipMs - 1);
    EXPECT_FALSE(pill->card().holdTip());
    clock->advance(1);
    ASSERT_TRUE(pill->card().holdTip());
    EXPECT_EQ(pill->card().holdTip()->id(), ProTipID::longHold);
    EXPECT_EQ(pill->card().holdTip()->finish(), rightCtrl.displayString(layout));
    release();
    EXPECT_FALSE(pill->card().holdTip());
    EXPECT_TRUE(delivery->handoffs.back().take->holdTipShown) << "the take's evidence tells the after-take tips";
    delivery->retire(delivery->handoffs.size() - 1);
    settle();

    // Promoted to hands-free before 5 s: no hold tip, and the hands-free key retires it for good.
    clock->advance(3'600'000);
    holdTake();
    clock->advance(2000);
    toggle();
    clock->advance(10'000);
    EXPECT_FALSE(pill->card().holdTip());
    EXPECT_TRUE(Settings::shared().tipLedger().retired.contains(QStringLiteral("longHold")));
}
