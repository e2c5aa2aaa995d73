/*
 * Runs a HotkeyMonitor on a fake event source, a recording log and a test clock. Events put into
 * the source go through the tap core, which answers at once whether to swallow them; what it
 * recognises is queued and reaches the monitor's signals when the main thread runs its event loop.
 * A test that expects events therefore delivers them, calls processEvents and only then looks at
 * the results. Start-up, interception, recording of shortcuts, queries of the physical key state
 * and the destruction of a monitor with work still pending are covered too.
 */
#include "hotkeys/HotkeyMonitor.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "fakes/FakeEventSource.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "support/TestKeys.h"

#include <QCoreApplication>
#include <QMap>
#include <QThread>

#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

class HotkeyMonitorTest : public test::ClockTest {
protected:
    // The connection has no receiver object, so the lambda runs in whatever thread emits the
    // signal. That lets onMainThread catch an emission from the tap thread; once false it stays
    // false.
    HotkeyMonitorTest()
    {
        QObject::connect(&monitor, &HotkeyMonitor::eventRecognised, [this](const HotkeyEvent& e) {
            received.push_back(e.toString());
            onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
        });
    }

    QStringList lines(const char* category) const
    {
        QStringList out;
        for (const auto& e : log->entries())
            if (e.category == QLatin1String(category))
                out << e.text;
        return out;
    }

    // The order of the members matters: the recording log is shared before the monitor is built,
    // and the monitor is destroyed before that sharing ends.
    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    std::shared_ptr<test::FakeEventSource> source = std::make_shared<test::FakeEventSource>();
    HotkeyMonitor monitor{source};
    std::vector<QString> received;
    bool onMainThread = true;
};

TEST_F(HotkeyMonitorTest, StartsOnceTheSourceCanStart)
{
    source->startError = EventSource::Error::noDisplay;
    EXPECT_FALSE(monitor.start());
    EXPECT_EQ(lines("HotkeyMonitor"),
              QStringList{QStringLiteral("Failed to create event tap — Accessibility permission missing?")});
    source->startError.reset();
    EXPECT_TRUE(monitor.start());
    EXPECT_TRUE(monitor.start());
    // The refused attempt counts as a start too, so two is one refusal and one success.
    EXPECT_EQ(source->starts(), 2); // the second success does not start another tap
    EXPECT_EQ(lines("HotkeyMonitor").last(), QStringLiteral("Event tap installed on its own thread"));
}

TEST_F(HotkeyMonitorTest, EventsReachTheMainThreadInOrderFromTheTapThread)
{
    HotkeyBindings bindings;
    // Left Option goes down first, so the left Command press starts dictation and completes the
    // translate chord together. Releasing Command ends the dictation, which makes four events from
    // five deliveries; K up gives none.
    bindings.dictate = {Shortcut::modifiers({kLeftCmd})};
    bindings.toggleTranslate = {Shortcut::modifiers({kLeftCmd, kLeftOpt})};
    bindings.proofread = {Shortcut::key(kK, kCmd | kOpt)};
    monitor.setBindings(bindings);
    ASSERT_TRUE(monitor.start());

    std::thread tap([&] {
        source->modifier(kLeftOpt, kOpt | kLeftOptBit);
        source->modifier(kLeftCmd, kCmd | kOpt | kLeftCmdBit | kLeftOptBit); // two events at once
        source->keyDown(kK, kCmd | kOpt);
        source->keyUp(kK, kCmd | kOpt);
        source->modifier(kLeftCmd, kOpt | kLeftOptBit);
    });
    // After the join no other thread touches received, and the event loop has not run yet, so
    // anything in it could only have come from a direct call on the tap thread.
    tap.join();
    EXPECT_TRUE(received.empty()); // nothing is called on the tap thread
    QCoreApplication::processEvents();
    const std::vector<QString> expected{"dictateDown(mod-55)", "translateToggle", "proofread", "dictateUp(mod-55)"};
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(onMainThread);
}

TEST_F(HotkeyMonitorTest, EventsForAMonitorThatIsGoneAreDropped)
{
    auto gone = std::make_unique<HotkeyMonitor>(source);
    bool called = false;
    QObject::connect(gone.get(), &HotkeyMonitor::eventRecognised, [&](const HotkeyEvent&) { called = true; });
    ASSERT_TRUE(gone->start());
    source->modifier(kRightCtrl, kCtrl | kRightCtrlBit);
    // The right Ctrl press, a default dictate binding, has queued an event by now. Destroying the
    // monitor before the event loop runs leaves that event with no one to receive it.
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

TEST_F(HotkeyMonitorTest, InterceptionSettersNoteWhatTheTapTakesOver)
{
    // Keeps the latest value per key, so switching Escape on and off leaves just the final false.
    QMap<QString, QString> notes;
    QObject::connect(&monitor, &HotkeyMonitor::noted,
                     [&notes](const QString& key, const QString& value) { notes.insert(key, value); });
    ASSERT_TRUE(monitor.start());
    monitor.setShouldInterceptArrows(true);
    EXPECT_EQ(notes.value(QStringLiteral("interceptingArrows")), QStringLiteral("true"));
    monitor.setShouldInterceptEscape(true);
    monitor.setShouldInterceptEscape(false);
    EXPECT_EQ(notes.value(QStringLiteral("interceptingEscape")), QStringLiteral("false"));

    EXPECT_FALSE(source->keyDown(KeyCode::escape)); // off again: Escape passes
    EXPECT_TRUE(source->keyDown(KeyCode::downArrow));
    // The grabs follow: the arrows, and nothing for the default right-Ctrl binding.
    const SwallowSet arrows{{SwallowRule::Kind::key, KeyCode::upArrow, 0, std::nullopt},
                            {SwallowRule::Kind::key, KeyCode::downArrow, 0, std::nullopt}};
    // Compared as a whole, so a leftover rule for Escape would fail. Modifier shortcuts are not
    // swallowed, which is why right Ctrl needs no rule.
    EXPECT_EQ(source->swallowSet(), arrows);
    QCoreApplication::processEvents();
    EXPECT_EQ(received, std::vector<QString>{"arrowDown"});
}

TEST_F(HotkeyMonitorTest, TimeOutsAreCountedLoggedAndUndone)
{
    ASSERT_TRUE(monitor.start());
    // The user-input case between the two time-outs neither logs nor counts, so the lines read 1
    // and 2, yet it is enabled again like the others, which makes three.
    source->disable(TapDisabled::byTimeout);
    source->disable(TapDisabled::byUserInput); // undone silently
    source->disable(TapDisabled::byTimeout);
    EXPECT_EQ(lines("EventTap"),
              (QStringList{QStringLiteral("Event tap disabled by timeout (1 so far); re-enabling"),
                           QStringLiteral("Event tap disabled by timeout (2 so far); re-enabling")}));
    EXPECT_EQ(source->enables(), 3);
    source->modifier(kRightCtrl, kCtrl | kRightCtrlBit);
    QCoreApplication::processEvents();
    EXPECT_EQ(received, std::vector<QString>{"dictateDown(mod-62)"});
}

TEST_F(HotkeyMonitorTest, TheTraceLineCarriesTheMatchingClockAndSource)
{
    ASSERT_TRUE(monitor.start());
    clock->advance(1234);
    // The last field is the source pid, printed as src. The clock stands still from here to the
    // comparison, so reading it again gives the time in the line.
    source->deliver({TapEventType::flagsChanged, kRightCtrl, false, 0, kCtrl | kRightCtrlBit, 4321});
    EXPECT_EQ(lines("EventTap"),
              QStringList{QStringLiteral("hotkey t=%1 type=12 code 62 flags=0x42000 src=4321 gates=[] "
                                         "emitted=[dictateDown(mod-62)]")
                              .arg(clock->monotonicMs())});
}

// The answer is held, not held, or nullopt when the source cannot tell. flagsNow and keysDownNow
// are what the source reports when asked, set apart from the events it delivers, so the two can be
// made to disagree.
TEST_F(HotkeyMonitorTest, PhysicallyHeldFollowsTheModifierState)
{
    ASSERT_TRUE(monitor.start());
    struct Case {
        std::optional<quint64> flags;
        std::optional<bool> held;
    };
    const Case cases[] = {
        {kCtrl | kRightCtrlBit, true},
        {kCtrl | kLeftCtrlBit, false},
        {kShift | kCtrl | kLeftCtrlBit | kRightCtrlBit, true},
        {std::nullopt, std::nullopt}, // the state cannot be read
    };
    for (const Case& c : cases) {
        source->flagsNow = c.flags;
        EXPECT_EQ(monitor.isDictatePhysicallyHeld(), c.held);
    }

    // A believed-held shortcut is the one asked about.
    HotkeyBindings two;
    two.dictate = {Shortcut::modifiers({kLeftCtrl}), Shortcut::modifiers({kRightCtrl})};
    monitor.setBindings(two);
    source->modifier(kRightCtrl, kCtrl | kRightCtrlBit);
    // Left Ctrl is bound too and reported as down, yet the answer is false, because the delivered
    // press made right Ctrl the one believed held.
    source->flagsNow = kCtrl | kLeftCtrlBit;
    EXPECT_EQ(monitor.isDictatePhysicallyHeld(), false);

    // A key shortcut is down when the keymap has its key down.
    source->modifier(kRightCtrl, 0);
    HotkeyBindings f5;
    f5.dictate = {Shortcut::key(96)};
    monitor.setBindings(f5);
    source->keysDownNow = std::set<quint16>{96};
    EXPECT_EQ(monitor.isDictatePhysicallyHeld(), true);
    source->keysDownNow = std::set<quint16>{12};
    EXPECT_EQ(monitor.isDictatePhysicallyHeld(), false);
    source->keysDownNow.reset();
    EXPECT_EQ(monitor.isDictatePhysicallyHeld(), std::nullopt);

    HotkeyBindings mouse;
    // Nothing is believed held here, and the reported flags still have left Ctrl only. The right
    // Ctrl shortcut would answer false, so nullopt shows that the first shortcut was asked, a
    // mouse button whose state is not read.
    mouse.dictate = {Shortcut::mouseButton(3), Shortcut::modifiers({kRightCtrl})};
    monitor.setBindings(mouse);
    EXPECT_EQ(monitor.isDictatePhysicallyHeld(), std::nullopt);
}

// The tap side of recording a shortcut: what each event records, whether it is swallowed, and
// that the grabs cover every key and button only while recording.
TEST_F(HotkeyMonitorTest, CaptureRecordsInTheTap)
{
    using Outcome = EventTapCore::CaptureOutcome;
    // A finished capture without a shortcut means it was cancelled.
    const auto finished = [](std::optional<Shortcut> s) { return Outcome{Outcome::Kind::finished, std::move(s), {}}; };
    struct Step {
        TapEvent event;
        bool swallow;
        std::optional<Outcome> outcome;
    };
    struct Script {
        const char* name;
        std::vector<Step> steps;
    };
    const quint64 rightOptBit = 0x40;
    const Outcome capsLock{Outcome::Kind::rejected, std::nullopt, localized("dictation.shortcut.capsLockRejected")};
    // Each script has to end with a finished outcome, since the core must have left capture mode
    // by then. For a key, Command 0x100000 and Shift 0x20000 give 0x120000, while the left bit and
    // Caps Lock are dropped. A button is recorded on its own release with the modifiers of its
    // press, so Command at the release is ignored. A key pressed meanwhile ends the capture at
    // once with its own modifiers.
    const Script scripts[] = {
        {"a chord is recorded on the first release, in press order; modifiers pass",
         {{{TapEventType::flagsChanged, kLeftCmd, false, 0, kCmd | kLeftCmdBit}, false, {}},
          {{TapEventType::flagsChanged, 61, false, 0, kCmd | kOpt | kLeftCmdBit | rightOptBit}, false, {}},
          {{TapEventType::flagsChanged, 61, false, 0, kCmd | kLeftCmdBit},
           false,
           finished(Shortcut::modifiers({kLeftCmd, 61}))}}},
        {"a key with its modifiers; the repeat before it is swallowed",
         {{{TapEventType::keyDown, kK, true, 0, 0}, true, {}},
          {{TapEventType::keyUp, 12, false, 0, 0}, true, {}},
          {{TapEventType::keyDown, kK, false, 0, kCmd | kShift | kLeftCmdBit | EventFlag::capsLock},
           true,
           finished(Shortcut::key(kK, 0x120000))}}},
        {"Caps Lock is refused and recording goes on; Escape cancels",
         {{{TapEventType::flagsChanged, 57, false, 0, EventFlag::capsLock}, false, capsLock},
          {{TapEventType::keyDown, KeyCode::escape, false, 0, kCmd}, true, finished(std::nullopt)}}},
        {"a button alone, and a button with modifiers",
         {{{TapEventType::otherMouseDown, 0, false, 3, 0}, true, {}},
          {{TapEventType::otherMouseUp, 0, false, 4, 0}, true, {}},
          {{TapEventType::otherMouseUp, 0, false, 3, kCmd}, true, finished(Shortcut::mouseButton(3))}}},
        {"a button held with Command",
         {{{TapEventType::otherMouseDown, 0, false, 3, kCmd | kLeftCmdBit}, true, {}},
          {{TapEventType::otherMouseUp, 0, false, 3, 0}, true, finished(Shortcut::mouseChord(3, std::nullopt, kCmd))}}},
        {"a key pressed while a button is held, with the key's modifiers",
         {{{TapEventType::otherMouseDown, 0, false, 3, kCmd}, true, {}},
          {{TapEventType::keyDown, kK, false, 0, kShift}, true, finished(Shortcut::mouseChord(3, kK, kShift))}}},
    };
    const SwallowSet everything{{SwallowRule::Kind::everyKey, 0, 0, std::nullopt},
                                {SwallowRule::Kind::everyButton, 0, 0, std::nullopt}};
    std::vector<Outcome> outcomes;
    QObject::connect(&monitor, &HotkeyMonitor::captureEnded, [&](const Outcome& o) { outcomes.push_back(o); });
    ASSERT_TRUE(monitor.start());
    // Taken before any capture, so each script can check that the grabs for normal matching come
    // back.
    const SwallowSet matching = source->swallowSet();
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        monitor.core().setCapturing(true);
        EXPECT_EQ(source->swallowSet(), everything);
        for (const Step& step : script.steps) {
            outcomes.clear();
            EXPECT_EQ(source->deliver(step.event), step.swallow);
            // The swallow answer comes back at once, but the outcome is queued and arrives only
            // when the event loop runs.
            QCoreApplication::processEvents();
            EXPECT_EQ(outcomes.size(), step.outcome ? 1u : 0u);
            if (step.outcome && !outcomes.empty()) {
                EXPECT_TRUE(outcomes.front() == *step.outcome) << outcomes.front().rejection.toStdString();
            }
        }
        EXPECT_FALSE(monitor.core().isCapturing()); // the tap left capture mode by itself
        EXPECT_EQ(source->swallowSet(), matching);
    }
    EXPECT_TRUE(received.empty()); // nothing was matched while recording
    EXPECT_TRUE(lines("EventTap").isEmpty()); // nor traced
    EXPECT_EQ(source->swallowedOutsideGrabs(), 0);
}

// The source's thread may still be inside the core while the monitor goes: the core ends the
// source first, and whatever that last event asks of the source must reach a source that exists.
TEST_F(HotkeyMonitorTest, AnEventInFlightWhileTheMonitorGoesEndsSafely)
{
    // Moved into the monitor below, so the test keeps no reference of its own and the source lives
    // only as long as the monitor's side holds it.
    auto owned = std::make_shared<test::FakeEventSource>();
    int setChanges = 0;
    int enables = 0;
    owned->whileStopping = [&](test::FakeEventSource& stopping) {
        // Starting and the switch to capture may already have changed the set, so only the
        // difference counts.
        const int before = stopping.swallowSetChanges();
        EXPECT_TRUE(stopping.keyDown(KeyCode::escape)); // ends the capture: the grabs move
        stopping.disable(TapDisabled::byUserInput); // and the source is enabled again
        setChanges = stopping.swallowSetChanges() - before;
        enables = stopping.enables();
    };
    auto gone = std::make_unique<HotkeyMonitor>(std::move(owned));
    bool called = false;
    QObject::connect(gone.get(), &HotkeyMonitor::captureEnded,
                     [&](const EventTapCore::CaptureOutcome&) { called = true; });
    ASSERT_TRUE(gone->start());
    gone->core().setCapturing(true);
    gone.reset();
    // Also proves that the hook ran, since both counters start at 0.
    EXPECT_EQ(setChanges, 1);
    EXPECT_EQ(enables, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(called); // the outcome went to a monitor that is gone
}

} // namespace
