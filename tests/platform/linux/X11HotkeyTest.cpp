// The whole event tap on the virtual display: the X11 event source under the hotkey monitor, with
// xdotool as the person's keyboard and mouse and the witness as the application in front.
#include "X11Peers.h"

#include "core/Shared.h"
#include "support/ErrorOf.h"
#include "support/LogCapture.h"

#include "hotkeys/HotkeyMonitor.h"
#include "platform/KeyInjector.h"
#include "platform/linux/X11EventSource.h"
#include "support/TestKeys.h"

using namespace vq;
using namespace vq::test;

namespace {

// Recognised events and capture outcomes pile up in received and outcomes for the length of one
// test, so the checks read a history and not just the latest event. The log and its scope are
// declared before the source and the monitor, and so are in place before either of them is
// constructed.
class X11HotkeyTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(witness.isReady());
        QObject::connect(&monitor, &HotkeyMonitor::eventRecognised,
                         [this](const HotkeyEvent& e) { received << e.toString(); });
        QObject::connect(&monitor, &HotkeyMonitor::captureEnded,
                         [this](const EventTapCore::CaptureOutcome& o) { outcomes.push_back(o); });
    }

    // A fresh HotkeyBindings is built on each call, so leaving out handsFree passes an empty list
    // for it. The call ends with waitForGrabs, because a key sent before the grabs have moved
    // would still meet the old rules.
    void bind(const QList<Shortcut>& dictate, const QList<Shortcut>& handsFree = {})
    {
        HotkeyBindings b;
        b.dictate = dictate;
        b.handsFree = handsFree;
        monitor.setBindings(b);
        waitForGrabs();
    }
    // Bindings move the grabs on the tap's thread; wait until they are in place.
    void waitForGrabs()
    {
        // Compares what the source has really grabbed with what the core wants swallowed. A
        // timeout is recorded as a failure but does not stop the test.
        EXPECT_TRUE(waitUntil([&] { return source->grabbedRules() == monitor.core().swallowSet(); }));
    }
    // Matches the whole event text, not a prefix, and searches everything received so far: an
    // event from an earlier step of the same test satisfies it at once.
    bool waitForEvent(const QString& event)
    {
        return waitUntil([&] { return received.contains(event); });
    }
    // The tap's trace lines: one per event that did something.
    QStringList traceLines() const
    {
        QStringList lines;
        for (const auto& e : log->entries())
            if (e.category == QLatin1String("EventTap"))
                lines << e.text;
        return lines;
    }

    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};

    std::shared_ptr<x11::X11EventSource> source = std::make_shared<x11::X11EventSource>();
    HotkeyMonitor monitor{source};
    Witness witness;
    QStringList received;
    std::vector<EventTapCore::CaptureOutcome> outcomes;
};

TEST_F(X11HotkeyTest, RightControlDictatesAndStillReachesTheApplication)
{
    ASSERT_TRUE(monitor.start());
    // The press and the release are sent by separate calls, so that the held state can be read in
    // between.
    ASSERT_EQ(xdotool({"keydown", "Control_R"}), 0);
    ASSERT_TRUE(waitForEvent("dictateDown(mod-62)"));
    EXPECT_EQ(monitor.isDictatePhysicallyHeld(), std::optional<bool>(true));
    ASSERT_EQ(xdotool({"keyup", "Control_R"}), 0);
    ASSERT_TRUE(waitForEvent("dictateUp(mod-62)"));
    EXPECT_EQ(monitor.isDictatePhysicallyHeld(), std::optional<bool>(false));
    // Comparing the whole list also proves that nothing else was recognised and that down came
    // before up.
    EXPECT_EQ(received, QStringList({"dictateDown(mod-62)", "dictateUp(mod-62)"}));
    // A log line per gesture.
    const QStringList trace = traceLines();
    ASSERT_EQ(trace.size(), 2);
    EXPECT_TRUE(trace[0].contains(QStringLiteral(" type=12 code 62 ")) &&
                trace[0].endsWith(QStringLiteral("emitted=[dictateDown(mod-62)]")))
        << trace[0].toStdString();
    EXPECT_TRUE(trace[1].endsWith(QStringLiteral("emitted=[dictateUp(mod-62)]"))) << trace[1].toStdString();
    // Modifiers are never swallowed.
    EXPECT_TRUE(witness.waitFor("press Control_R"));
    EXPECT_TRUE(witness.waitFor("release Control_R"));
}

TEST_F(X11HotkeyTest, AFunctionKeyBoundToDictationIsSwallowedUntilUnbound)
{
    ASSERT_TRUE(monitor.start());
    bind({Shortcut::key(kF5)});
    ASSERT_EQ(xdotool({"keydown", "F5"}), 0);
    ASSERT_TRUE(waitForEvent("dictateDown(key-96-0)"));
    EXPECT_EQ(monitor.isDictatePhysicallyHeld(), std::optional<bool>(true));
    ASSERT_EQ(xdotool({"keyup", "F5"}), 0);
    ASSERT_TRUE(waitForEvent("dictateUp(key-96-0)"));
    EXPECT_EQ(monitor.isDictatePhysicallyHeld(), std::optional<bool>(false));
    // A missing line proves something only after settle: its marker key is typed after F5, so once
    // the marker has arrived F5 can no longer be on its way.
    ASSERT_TRUE(witness.settle());
    EXPECT_FALSE(witness.saw("press F5"));
    EXPECT_FALSE(witness.saw("release F5"));

    // A binding made of modifiers alone needs no grab, so this both unbinds F5 and leaves the root
    // window free. The root is asked through a separate connection, which checks the server's
    // state and not the source's own records.
    bind({Shortcut::modifiers({kRightCtrl})});
    EXPECT_FALSE(anyGrabOnRoot());
    ASSERT_EQ(xdotool({"key", "F5"}), 0);
    EXPECT_TRUE(witness.waitFor("press F5"));
    EXPECT_TRUE(witness.waitFor("release F5"));
}

TEST_F(X11HotkeyTest, EscapeIsSwallowedOnlyWhileIntercepted)
{
    ASSERT_TRUE(monitor.start());
    monitor.setShouldInterceptEscape(true);
    waitForGrabs();
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    ASSERT_TRUE(waitForEvent("cancel"));
    ASSERT_TRUE(witness.settle());
    EXPECT_FALSE(witness.saw("press Escape"));

    // With interception off, the second Escape must reach the witness and raise no further cancel,
    // hence the count of one at the end.
    monitor.setShouldInterceptEscape(false);
    waitForGrabs();
    EXPECT_FALSE(anyGrabOnRoot());
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    EXPECT_TRUE(witness.waitFor("press Escape"));
    EXPECT_EQ(received.count("cancel"), 1);
}

TEST_F(X11HotkeyTest, AnExtraMouseButtonBoundToDictationIsSwallowed)
{
    ASSERT_TRUE(monitor.start());
    bind({Shortcut::mouseButton(3)});
    // A click is a press and a release in one call, so waiting for dictateUp is enough for both
    // events to be in the list.
    ASSERT_EQ(xdotool({"click", "8"}), 0); // X button 8 is button 3 (shown as button 4)
    ASSERT_TRUE(waitForEvent("dictateUp(mouse4)"));
    EXPECT_EQ(received, QStringList({"dictateDown(mouse4)", "dictateUp(mouse4)"}));
    // For a mouse button the expected answer is no value at all, unlike the false that a released
    // key gives.
    EXPECT_EQ(monitor.isDictatePhysicallyHeld(), std::nullopt);
    ASSERT_TRUE(witness.settle());
    EXPECT_FALSE(witness.saw("button-press 8"));
    ASSERT_EQ(xdotool({"click", "9"}), 0); // another button passes
    EXPECT_TRUE(witness.waitFor("button-press 9"));
}

TEST_F(X11HotkeyTest, ACancelledCaptureLeavesNoGrabBehind)
{
    ASSERT_TRUE(monitor.start());
    monitor.core().setCapturing(true);
    // Capturing needs grabs of its own, and Escape must not be typed until they are in place, or
    // it would go to the witness.
    waitForGrabs();
    EXPECT_TRUE(anyGrabOnRoot());
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    ASSERT_TRUE(waitUntil([&] { return !outcomes.empty(); }));
    // Escape ends the capture as finished but with no shortcut, which is how a cancelled capture
    // is told from one that recorded a key.
    EXPECT_EQ(outcomes.front().kind, EventTapCore::CaptureOutcome::Kind::finished);
    EXPECT_EQ(outcomes.front().shortcut, std::nullopt);
    waitForGrabs();
    // The release is checked twice, in the source's own list and by probing the server from
    // another client.
    EXPECT_TRUE(source->grabs().empty());
    EXPECT_FALSE(anyGrabOnRoot());
    ASSERT_TRUE(witness.settle());
    EXPECT_FALSE(witness.saw("press Escape"));

    // A capture that records a key also lets go of everything.
    monitor.core().setCapturing(true);
    waitForGrabs();
    ASSERT_EQ(xdotool({"key", "ctrl+F7"}), 0);
    // The cancelled capture is still in the list, so the second outcome brings the size to 2 and
    // is read from the back.
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 2; }));
    // The chord is recorded as key 98 with the control flag, although the Control press came first
    // and could have been taken for a shortcut by itself.
    EXPECT_EQ(outcomes.back().shortcut, std::optional<Shortcut>(Shortcut::key(98, EventFlag::control)));
    waitForGrabs();
    EXPECT_TRUE(source->grabs().empty());
    EXPECT_FALSE(anyGrabOnRoot());
}

TEST_F(X11HotkeyTest, OurPasteTriggersNothingButOtherProgramsKeysDo)
{
    ASSERT_TRUE(monitor.start());
    // Hands-free on Ctrl+V (grabbed) and dictation on left Ctrl (a chord, never grabbed).
    bind({Shortcut::modifiers({kLeftCtrl})}, {Shortcut::key(kV, EventFlag::control)});
    auto injector = makeKeyInjector();
    EXPECT_EQ(test::errorOf(finish(injector->type({U'v', KeyInjector::control}))), std::nullopt);
    // The Control release ends the injected chord, so the V press is already in the witness's
    // lines and needs no wait of its own.
    ASSERT_TRUE(witness.waitFor("release Control_L"));
    EXPECT_TRUE(witness.saw("press v"));
    // The list is judged only after the injection window has closed and pending Qt events have
    // run, so that a late reaction to the injected keys would still be caught.
    waitUntil([] { return !InjectionWindow::shared().isOpen(); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty()) << received.join(", ").toStdString();

    // The same keys from xdotool are the person's: both gestures fire, and the grabbed V is kept.
    const int before = int(witness.lines().size());
    ASSERT_EQ(xdotool({"key", "ctrl+v"}), 0);
    ASSERT_TRUE(waitForEvent("handsFreeToggle"));
    EXPECT_TRUE(waitForEvent("dictateDown(mod-59)"));
    EXPECT_TRUE(waitForEvent("dictateUp(mod-59)"));
    ASSERT_TRUE(witness.settle());
    // The injected paste did put a V press in the history, so only lines after the first `before`
    // ones count. This contains compares whole lines, which is why the keycode is part of the
    // text.
    EXPECT_FALSE(witness.lines().mid(before).contains("press v 55"));
}

} // namespace
