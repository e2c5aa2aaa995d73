/*
 * Feeds hotkey events to a GestureRouter and checks which calls it makes on its host for each
 * session phase. The host is a recorder: it answers the router's questions from plain fields and
 * writes each request down as text, so a test sets the fields, sends an event and compares the
 * list. Nothing moves the phase by itself; the test plays the session's part between two events.
 * Time comes from the manual clock, which decides when a release grace runs out, how long a gap
 * was and whether a toggle is an echo.
 */
#include "dictation/GestureRouter.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

using namespace vq;
using Event = HotkeyEvent;

namespace {

// A session that records what the router asks of it.
class RecordingHost final : public GestureRouter::Host {
public:
    SessionPhase phase() const override { return at; }
    // Lends the take without giving it away; `current` keeps it alive, and null means the session
    // has none.
    Take* currentTake() const override { return current.get(); }
    qint64 takesInFlight() const override { return inFlight; }
    bool canOverlap() const override { return overlap; }
    bool micMenuOpen() const override { return menuOpen; }
    std::optional<QString> micMenuHovered() const override { return hovered; }

    void startTake(TakeTrigger trigger) override
    {
        actions << (trigger == TakeTrigger::hold ? QStringLiteral("start hold") : QStringLiteral("start hands-free"));
    }
    void finishRecording(const QString& reason) override { actions << QStringLiteral("finish: ") + reason; }
    void cancelTake(const QString& reason) override { actions << QStringLiteral("cancel: ") + reason; }
    void abandonStart() override { actions << QStringLiteral("abandon"); }
    void enterHandsFree() override { actions << QStringLiteral("hands-free"); }
    void dismissMicrophoneMenu() override { actions << QStringLiteral("dismiss menu"); }
    void chooseMicrophone(const QString& rowId) override { actions << QStringLiteral("choose ") + rowId; }
    void toggleTranslation() override { actions << QStringLiteral("translate"); }
    void pasteRecent(qint64 count, qint64 offset) override
    {
        actions << QStringLiteral("paste %1 from %2").arg(count).arg(offset);
    }
    void beginProofread() override { actions << QStringLiteral("proofread"); }
    void beginTransform(TransformKind kind) override { actions << QStringLiteral("transform ") + toWire(kind); }
    void navigateFindings(int step) override { actions << QStringLiteral("findings %1").arg(step); }

    // The requests above only append to `actions` and leave these fields alone. A test that goes
    // on after a start or a finish has to set the phase and the take itself, as the session would
    // have done.
    SessionPhase at = SessionPhase::idle;
    std::shared_ptr<Take> current;
    qint64 inFlight = 0;
    bool overlap = true;
    bool menuOpen = false;
    std::optional<QString> hovered;
    QStringList actions;
};

const Shortcut kDictate = Shortcut::key(96);

class GestureRouterTest : public test::ClockTest {
protected:
    // The router goes first, then the clock runs what is already due while the host, the log and
    // the defaults still exist. Left to the members' own destruction, such work could run after
    // they are gone.
    ~GestureRouterTest() override
    {
        router.reset();
        clock->advance(0);
    }

    // A take the host holds, as the session has one while it starts or records.
    void holdTake(SessionPhase phase, TakeTrigger trigger = TakeTrigger::hold)
    {
        host.at = phase;
        host.current = std::make_shared<Take>(TakeDestination::cursor, std::nullopt, std::nullopt, true,
                                              clock->monotonicMs());
        host.current->trigger = trigger;
        // The same key that events made from kDictate stand for, so a release sent by a test
        // belongs to this take.
        host.current->key = kDictate.graceKey();
    }
    void send(const Event& event)
    {
        router->route(event);
        // Runs what the router left due at the current time, so a caller can check the host right
        // after send(). No time passes, and a grace longer than zero keeps waiting.
        clock->advance(0);
    }

    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    Defaults defaults;
    // Zero means no grace: a release finishes the take within send(). The router asks for the pin
    // through a callback, so a test can change it after the router was made.
    std::optional<qint64> pin = 0;
    RecordingHost host;
    CancelToken life;
    std::unique_ptr<GestureRouter> makeRouter()
    {
        return std::make_unique<GestureRouter>(
            host, defaults, [this] { return pin; }, life, Logger(QStringLiteral("DictationSession")));
    }
    // Declared last, because makeRouter() uses the host, the defaults, the pin and the token,
    // which must be built by then.
    std::unique_ptr<GestureRouter> router = makeRouter();
};

TEST_F(GestureRouterTest, EachGestureInEachPhase)
{
    using P = SessionPhase;
    struct Row {
        const char* name;
        P phase;
        bool take; // the host holds a take (hold-triggered)
        Event event;
        QStringList expected;
        bool overlap = true;
        bool menuOpen = false;
    };
    // Neighbouring rows often differ in one field, which is then what decides. A press while
    // transcribing starts a take, for example, but the same press with `overlap` false does
    // nothing. An empty list means the event must be ignored.
    const Row rows[] = {
        {"press at rest starts a hold take", P::idle, false, Event::dictateDown(kDictate), {"start hold"}},
        {"press while delivering starts beside them",
         P::transcribing,
         false,
         Event::dictateDown(kDictate),
         {"start hold"}},
        {"press beside a composer take is ignored", P::transcribing, false, Event::dictateDown(kDictate), {}, false},
        {"press during a hands-free take ends it",
         P::recordingHandsFree,
         true,
         Event::dictateDown(kDictate),
         {"finish: dictate key pressed during a hands-free take"}},
        {"press while holding, no grace waiting: nothing", P::recordingHold, true, Event::dictateDown(kDictate), {}},
        {"press while starting: nothing", P::starting, true, Event::dictateDown(kDictate), {}},
        {"release of a held take finishes it",
         P::recordingHold,
         true,
         Event::dictateUp(kDictate),
         {"finish: dictate key released"}},
        {"release while starting abandons the start", P::starting, true, Event::dictateUp(kDictate), {"abandon"}},
        {"release at rest: nothing", P::idle, false, Event::dictateUp(kDictate), {}},
        {"Escape while recording cancels",
         P::recordingHandsFree,
         true,
         Event::of(Event::Kind::cancel),
         {"cancel: Escape"}},
        {"Escape with the menu open closes the menu",
         P::recordingHold,
         true,
         Event::of(Event::Kind::cancel),
         {"dismiss menu"},
         true,
         true},
        {"Escape at rest: nothing", P::transcribing, false, Event::of(Event::Kind::cancel), {}},
        {"toggle while holding promotes",
         P::recordingHold,
         true,
         Event::of(Event::Kind::handsFreeToggle),
         {"hands-free"}},
        {"toggle during hands-free ends it",
         P::recordingHandsFree,
         true,
         Event::of(Event::Kind::handsFreeToggle),
         {"finish: hands-free key pressed again"}},
        {"toggle at rest starts hands-free",
         P::idle,
         false,
         Event::of(Event::Kind::handsFreeToggle),
         {"start hands-free"}},
        {"toggle beside a composer take is ignored",
         P::transcribing,
         false,
         Event::of(Event::Kind::handsFreeToggle),
         {},
         false},
        {"toggle while starting waits for the take", P::starting, true, Event::of(Event::Kind::handsFreeToggle), {}},
        {"translation toggle", P::recordingHold, true, Event::of(Event::Kind::translateToggle), {"translate"}},
        {"resync at rest starts the take", P::idle, false, Event::of(Event::Kind::dictateResync), {"start hold"}},
        {"resync mid-take is ignored", P::recordingHold, true, Event::of(Event::Kind::dictateResync), {}},
        {"paste again", P::idle, false, Event::pasteRecent(2, 1), {"paste 2 from 1"}},
        {"a transform goes to the session",
         P::idle,
         false,
         Event::transform(TransformKind::prompt),
         {"transform prompt"}},
        {"proofreading goes to the session", P::idle, false, Event::of(Event::Kind::proofread), {"proofread"}},
        {"up steps back through the findings", P::idle, false, Event::of(Event::Kind::arrowUp), {"findings -1"}},
        {"down steps on", P::idle, false, Event::of(Event::Kind::arrowDown), {"findings 1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        router = makeRouter(); // no gesture of an earlier row lingers
        // Assigned in place, so the router made above still talks to this object, now with default
        // fields and an empty list.
        host = RecordingHost();
        if (row.take)
            holdTake(row.phase);
        // Set for rows without a take as well; holdTake() has done it only for the others.
        host.at = row.phase;
        host.overlap = row.overlap;
        host.menuOpen = row.menuOpen;
        send(row.event);
        // Compares the whole list, so an extra request fails the row just as a missing one does.
        EXPECT_EQ(host.actions, row.expected);
    }
}

TEST_F(GestureRouterTest, ReleasingOverAMenuRowChoosesIt)
{
    // The order in the expected list matters: the hovered row is chosen while the take is still
    // there, and only then does the release finish it.
    holdTake(SessionPhase::recordingHold);
    host.menuOpen = true;
    host.hovered = QStringLiteral("usb-mic");
    send(Event::dictateUp(kDictate));
    EXPECT_EQ(host.actions, (QStringList{"choose usb-mic", "finish: dictate key released"}));
}

TEST_F(GestureRouterTest, AReleaseGraceFinishesLateOrIsCaughtByThePressBack)
{
    pin = 300;
    holdTake(SessionPhase::recordingHold);
    send(Event::dictateUp(kDictate));
    EXPECT_TRUE(router->isReleaseGraceRunning());
    clock->advance(299);
    EXPECT_TRUE(host.actions.isEmpty()) << "the take waits out the grace";

    // The key comes back inside the grace: the take goes on.
    send(Event::dictateDown(kDictate));
    EXPECT_FALSE(router->isReleaseGraceRunning());
    // Only 1 ms of the first grace was left when the key came back. Waiting far beyond it shows
    // that the old wait was called off and not merely delayed.
    clock->advance(1000);
    EXPECT_TRUE(host.actions.isEmpty());

    // A release that stays released finishes once the grace ran out, and the take keeps its grace.
    send(Event::dictateUp(kDictate));
    clock->advance(300);
    EXPECT_EQ(host.actions, QStringList{"finish: dictate key released"});
    // The grace that applied is written to the take itself, where it can still be read after the
    // router's wait is over.
    EXPECT_EQ(host.current->graceMs, 300);
    EXPECT_FALSE(router->isReleaseGraceRunning());
}

// A busy main thread handles the key's events late: the gap between a release and the next press
// is the one the tap saw, not the one between their handling.
TEST_F(GestureRouterTest, TheGapBetweenAReleaseAndAPressIsReadFromWhenTheTapSawThem)
{
    holdTake(SessionPhase::recordingHold);
    Event up = Event::dictateUp(kDictate);
    // The event carries the time the tap saw it, separate from the time the router handles it.
    // Here both are the same; for the press below they differ.
    up.atMs = clock->monotonicMs();
    send(up);
    EXPECT_EQ(host.actions, QStringList{"finish: dictate key released"});

    host.at = SessionPhase::transcribing;
    Event down = Event::dictateDown(kDictate);
    down.atMs = *up.atMs + 300;
    clock->advance(1400); // handled 1.4 s after the release
    send(down);
    // Seen at T and T + 300, the gap is 300 ms, short enough to count as a phantom release and
    // turn a grace on. Measured by handling it would be 1400 ms, only a near miss, and nothing
    // would be learned.
    EXPECT_TRUE(log->contains(QStringLiteral("dictate key back down 300 ms after its release")))
        << "the press 300 ms after the release is a phantom release";
    EXPECT_TRUE(log->contains(QStringLiteral("release grace on for ")));
}

TEST_F(GestureRouterTest, AGraceStillWaitingEndsWithItsRouter)
{
    pin = 300;
    holdTake(SessionPhase::recordingHold);
    send(Event::dictateUp(kDictate));
    // Destroyed in the middle of the wait, with the host still there to record a late finish if
    // one came.
    router.reset();
    clock->advance(1000);
    EXPECT_TRUE(host.actions.isEmpty());
}

TEST_F(GestureRouterTest, TheToggleThatEchoesAnEndIsIgnored)
{
    struct Row {
        qint64 afterMs;
        bool starts;
    };
    // The guard includes its last millisecond: a toggle exactly kEchoGuardMs after the end is
    // still an echo, and one millisecond later it starts a new take.
    for (const Row row :
         {Row{0, false}, Row{GestureRouter::kEchoGuardMs, false}, Row{GestureRouter::kEchoGuardMs + 1, true}}) {
        SCOPED_TRACE(row.afterMs);
        host = RecordingHost();
        holdTake(SessionPhase::recordingHandsFree, TakeTrigger::handsFree);
        send(Event::of(Event::Kind::handsFreeToggle));
        // The finish was only recorded, so the test moves the host on as the session would:
        // delivering, with no current take.
        host.at = SessionPhase::transcribing;
        host.current.reset();
        router->setNextTakeFromBar(true);
        clock->advance(row.afterMs);
        send(Event::of(Event::Kind::handsFreeToggle));
        // The first toggle always leaves one entry, the finish. A second entry appears only if the
        // later toggle was taken as a new start.
        EXPECT_EQ(host.actions.size(), row.starts ? 2 : 1);
        EXPECT_EQ(host.actions.last() == "start hands-free", row.starts);
        // An echo also forgets the bar's mark: it belonged to the take that ended.
        EXPECT_EQ(router->takeFromBar(), row.starts);
    }
}

TEST_F(GestureRouterTest, AToggleWhileStartingMakesTheTakeHandsFree)
{
    holdTake(SessionPhase::starting);
    // Nothing is recorded yet that could be promoted, so the router remembers the wish and
    // takePromotion() hands it over once.
    send(Event::of(Event::Kind::handsFreeToggle));
    send(Event::dictateUp(kDictate));
    EXPECT_TRUE(host.actions.isEmpty()) << "the release no longer abandons the start";
    EXPECT_TRUE(router->takePromotion());
    EXPECT_FALSE(router->takePromotion()) << "asked once";

    // A hands-free take starting goes on when the key is let go as well.
    holdTake(SessionPhase::starting, TakeTrigger::handsFree);
    // The promotion was used up above, so it is the take's own trigger that keeps this start from
    // being abandoned. With a hold trigger the same release would abandon it.
    send(Event::dictateUp(kDictate));
    EXPECT_TRUE(host.actions.isEmpty());
}

TEST_F(GestureRouterTest, APromotionForgetsTheHeldKey)
{
    holdTake(SessionPhase::recordingHold);
    send(Event::of(Event::Kind::handsFreeToggle));
    EXPECT_EQ(host.actions, QStringList{"hands-free"});
    EXPECT_FALSE(host.current->key) << "its release no longer matters";
}

TEST_F(GestureRouterTest, APressNotesItsKeyForTheTake)
{
    // The host records the start but makes no take, so the key has to be kept in the router until
    // it is asked for.
    send(Event::dictateDown(kDictate));
    EXPECT_EQ(router->lastPressedKey(), kDictate.graceKey());
}

} // namespace
