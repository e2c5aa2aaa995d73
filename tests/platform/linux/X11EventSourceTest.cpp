// The X11 event source on the virtual display, with a sink that records what it is handed and
// swallows what the test says. The witness stands for the application in front: what it sees
// was passed, what it never sees was swallowed.
#include "RecordingSink.h"
#include "X11Peers.h"

#include "platform/linux/X11EventSource.h"
#include "support/ErrorOf.h"
#include "support/TestKeys.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <xcb/xtest.h>

#include <sys/socket.h>
#include <sys/syscall.h>

#include <mutex>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

auto isKey(TapEventType type, quint16 code, std::optional<bool> repeat = false)
{
    return
        [=](const TapEvent& e) { return e.type == type && e.keyCode == code && (!repeat || e.autorepeat == *repeat); };
}
auto isButton(TapEventType type, qint64 button)
{
    return [=](const TapEvent& e) { return e.type == type && e.button == button; };
}

SwallowRule keyRule(quint16 code, std::optional<quint64> modifiers)
{
    return {SwallowRule::Kind::key, code, 0, modifiers};
}

// The tap's thread waits on the server alone: it sleeps in a poll of one descriptor, its X
// connection (xcb waiting for a reply), not in its own poll of the connection and its wake pipe.
// Read from the thread's current system call (/proc/self/task/<tid>/syscall: its number, then
// its arguments; the second is poll's count of descriptors).
bool tapWaitsForAReply()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "event-tap")
            continue;
        QFile call(tasks.filePath(tid + QStringLiteral("/syscall")));
        if (!call.open(QIODevice::ReadOnly))
            return false;
        const QList<QByteArray> fields = call.readAll().simplified().split(' ');
        bool number = false, count = false;
        const long nr = fields.value(0).toLong(&number);
        const qulonglong descriptors = fields.value(2).mid(2).toULongLong(&count, 16); // after "0x"
        return number && count && (nr == SYS_poll || nr == SYS_ppoll) && descriptors == 1;
    }
    return false;
}

class X11EventSourceTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(witness.isReady());
        ASSERT_FALSE(anyGrabOnRoot()) << "another client grabs keys or buttons on the display";
    }

    void start(x11::X11EventSource& source) { ASSERT_TRUE(source.start(sink).ok()); }
    // Tells the source that the rules changed and waits until its grabs follow.
    void setRules(x11::X11EventSource& source, SwallowSet rules, bool expectGrabs = true)
    {
        sink.setRules(rules);
        source.swallowSetChanged();
        ASSERT_TRUE(waitUntil([&] { return source.grabbedRules() == rules; }));
        ASSERT_EQ(source.grabs().empty(), !expectGrabs);
    }

    RecordingSink sink;
    Witness witness;
};

TEST_F(X11EventSourceTest, ModifierKeysAreSeenAndPassOn)
{
    x11::X11EventSource source;
    start(source);
    // xdotool holds left Ctrl too when it types right Ctrl: both keys show in the flags.
    const quint64 bothDown = EventFlag::control | 0x2000 | 0x1;
    ASSERT_EQ(xdotool({"keydown", "Control_R"}), 0);
    ASSERT_TRUE(sink.waitFor(isKey(TapEventType::flagsChanged, kRightCtrl)));
    EXPECT_EQ(source.currentFlags(), std::optional<quint64>(bothDown));
    EXPECT_EQ(source.isKeyDown(kRightCtrl), std::optional<bool>(true));
    ASSERT_EQ(xdotool({"keyup", "Control_R"}), 0);
    ASSERT_TRUE(sink.waitFor([](const TapEvent& e) {
        return e.type == TapEventType::flagsChanged && e.keyCode == kRightCtrl && e.flags == 0;
    }));
    EXPECT_EQ(source.currentFlags(), std::optional<quint64>(0));
    EXPECT_EQ(source.isKeyDown(kRightCtrl), std::optional<bool>(false));

    for (const TapEvent& e : sink.events()) {
        EXPECT_EQ(e.type, TapEventType::flagsChanged);
        EXPECT_TRUE(e.synthetic); // xdotool types through the XTest device
        if (e.keyCode == kRightCtrl && e.flags != 0) {
            EXPECT_EQ(e.flags & (EventFlag::control | 0x2000), EventFlag::control | 0x2000);
        }
    }
    EXPECT_TRUE(witness.waitFor("press Control_R"));
    EXPECT_TRUE(witness.waitFor("release Control_R"));
}

TEST_F(X11EventSourceTest, AGrabbedKeyIsSwallowedOnlyWhileItsRuleStands)
{
    x11::X11EventSource source;
    sink.setSwallow(
        [](const TapEvent& e) { return e.keyCode == kF5 && (e.flags & EventFlag::shortcutModifiers) == 0; });
    sink.setRules({keyRule(kF5, 0)});
    start(source);
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));

    ASSERT_EQ(xdotool({"key", "F5"}), 0);
    ASSERT_TRUE(witness.settle());
    EXPECT_FALSE(witness.saw("press F5"));
    EXPECT_FALSE(witness.saw("release F5"));
    // Handed over once each, although the press also came back through the grab.
    EXPECT_EQ(sink.count(isKey(TapEventType::keyDown, kF5)), 1);
    EXPECT_EQ(sink.count(isKey(TapEventType::keyUp, kF5)), 1);

    // With other modifiers the same key is not the shortcut: the grab takes it in every lock state
    // but exact modifiers only, so Shift+F5 goes straight to the application.
    ASSERT_EQ(xdotool({"key", "shift+F5"}), 0);
    EXPECT_TRUE(witness.waitFor("press F5"));

    setRules(source, {}, false);
    witness.lines();
    const int before = int(witness.lines().size());
    ASSERT_EQ(xdotool({"key", "F5"}), 0);
    ASSERT_TRUE(witness.settle());
    EXPECT_TRUE(witness.lines().mid(before).contains("press F5 71"));
    EXPECT_FALSE(anyGrabOnRoot());
}

TEST_F(X11EventSourceTest, AGrabbedEventTheSinkPassesIsReplayedToTheApplication)
{
    x11::X11EventSource source;
    // Escape may be taken (for any modifiers), but the sink keeps nothing.
    sink.setRules({keyRule(kEscape, std::nullopt)});
    start(source);
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    EXPECT_TRUE(witness.waitFor("press Escape"));
    EXPECT_TRUE(witness.waitFor("release Escape"));
    EXPECT_EQ(sink.count(isKey(TapEventType::keyDown, kEscape)), 1);

    // Now it keeps them: the same press no longer arrives.
    sink.setSwallow([](const TapEvent& e) { return e.keyCode == kEscape; });
    const int before = int(witness.lines().size());
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    ASSERT_TRUE(witness.settle());
    EXPECT_FALSE(witness.lines().mid(before).contains("press Escape 9"));
}

TEST_F(X11EventSourceTest, WhileAGrabHoldsAKeyOtherKeysComeThroughTheGrabAndStillReachTheApplication)
{
    x11::X11EventSource source;
    sink.setSwallow([](const TapEvent& e) { return e.keyCode == kF5; });
    sink.setRules({keyRule(kF5, 0)});
    start(source);
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));

    ASSERT_EQ(xdotool({"keydown", "F5"}), 0);
    ASSERT_TRUE(sink.waitFor(isKey(TapEventType::keyDown, kF5)));
    ASSERT_EQ(xdotool({"key", "a"}), 0);
    // "a" arrives (as a core event of the active grab), the sink passes it, and it is replayed.
    EXPECT_TRUE(sink.waitFor(isKey(TapEventType::keyDown, kA)));
    EXPECT_TRUE(witness.waitFor("press a"));
    ASSERT_EQ(xdotool({"keyup", "F5"}), 0);
    EXPECT_TRUE(sink.waitFor(isKey(TapEventType::keyUp, kF5)));
    EXPECT_EQ(sink.count(isKey(TapEventType::keyDown, kF5)), 1);
    EXPECT_EQ(sink.count(isKey(TapEventType::keyUp, kF5)), 1);
}

TEST_F(X11EventSourceTest, AHeldKeyRepeatsOnlyThroughItsGrab)
{
    x11::X11EventSource source;
    sink.setSwallow([](const TapEvent& e) { return e.keyCode == kF5; });
    sink.setRules({keyRule(kF5, 0)});
    start(source);
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));

    // An ungrabbed key held past the repeat delay: its raw events hold one press, no repeat.
    ASSERT_EQ(xdotool({"keydown", "a"}), 0);
    ASSERT_TRUE(witness.waitFor("press a"));
    // The application sees the server's repeats (a second press) while the tap sees none.
    ASSERT_TRUE(waitUntil([&] { return witness.lines().count("press a 38") >= 2; }));
    ASSERT_EQ(xdotool({"keyup", "a"}), 0);
    ASSERT_TRUE(sink.waitFor(isKey(TapEventType::keyUp, kA)));
    EXPECT_EQ(sink.count(isKey(TapEventType::keyDown, kA, std::nullopt)), 1);

    // The grabbed key held as long: its repeats come through the grab, marked as repeats.
    ASSERT_EQ(xdotool({"keydown", "F5"}), 0);
    EXPECT_TRUE(sink.waitFor(isKey(TapEventType::keyDown, kF5, true)));
    ASSERT_EQ(xdotool({"keyup", "F5"}), 0);
    ASSERT_TRUE(sink.waitFor(isKey(TapEventType::keyUp, kF5)));
    EXPECT_EQ(sink.count(isKey(TapEventType::keyDown, kF5, false)), 1);
    ASSERT_TRUE(witness.settle());
    EXPECT_FALSE(witness.saw("press F5"));
}

TEST_F(X11EventSourceTest, AnExtraMouseButtonIsSwallowedWhileGrabbed)
{
    x11::X11EventSource source;
    sink.setSwallow([](const TapEvent& e) { return e.button == 3; });
    sink.setRules({{SwallowRule::Kind::button, 0, 3, std::nullopt}});
    start(source);
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));

    ASSERT_EQ(xdotool({"click", "8"}), 0); // X button 8 is the tap's button 3
    ASSERT_TRUE(sink.waitFor(isButton(TapEventType::otherMouseUp, 3)));
    EXPECT_EQ(sink.count(isButton(TapEventType::otherMouseDown, 3)), 1);
    ASSERT_EQ(xdotool({"click", "2"}), 0); // the middle button is not grabbed
    ASSERT_TRUE(sink.waitFor(isButton(TapEventType::otherMouseUp, 2)));
    EXPECT_TRUE(witness.waitFor("button-press 2"));
    EXPECT_FALSE(witness.saw("button-press 8"));
    ASSERT_EQ(xdotool({"click", "1"}), 0); // left (and right, and the wheel) are never handed over
    EXPECT_TRUE(witness.waitFor("button-release 1"));
    EXPECT_EQ(sink.count([](const TapEvent& e) { return e.type != TapEventType::flagsChanged && e.button == 1; }), 0);

    setRules(source, {}, false);
    ASSERT_EQ(xdotool({"click", "8"}), 0);
    EXPECT_TRUE(witness.waitFor("button-press 8"));
}

TEST_F(X11EventSourceTest, TakingEveryKeyAndButtonLeavesNoGrabBehind)
{
    x11::X11EventSource source;
    sink.setRules(
        {{SwallowRule::Kind::everyKey, 0, 0, std::nullopt}, {SwallowRule::Kind::everyButton, 0, 0, std::nullopt}});
    sink.setSwallow([](const TapEvent& e) { return e.type != TapEventType::flagsChanged; });
    start(source);
    ASSERT_TRUE(waitUntil([&] { return source.grabs().size() > 50; }));
    EXPECT_TRUE(anyGrabOnRoot());

    ASSERT_EQ(xdotool({"key", "ctrl+k"}), 0);
    ASSERT_TRUE(sink.waitFor(isKey(TapEventType::keyUp, 40)));
    // Modifiers pass on; the key is kept.
    EXPECT_TRUE(witness.waitFor("press Control_L"));

    setRules(source, {}, false);
    EXPECT_FALSE(anyGrabOnRoot());
    ASSERT_EQ(xdotool({"key", "k"}), 0);
    EXPECT_TRUE(witness.waitFor("press k"));
}

TEST_F(X11EventSourceTest, EndingTheSourceReleasesItsGrabs)
{
    {
        x11::X11EventSource source;
        sink.setRules({keyRule(kF5, 0), {SwallowRule::Kind::button, 0, 4, std::nullopt}});
        start(source);
        ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));
        EXPECT_TRUE(anyGrabOnRoot());
    }
    EXPECT_FALSE(anyGrabOnRoot());
}

TEST_F(X11EventSourceTest, ReleasedGrabsStayReleasedUntilTheRulesAreReadAgain)
{
    x11::X11EventSource source;
    sink.setSwallow([](const TapEvent& e) { return e.keyCode == kF5; });
    sink.setRules({keyRule(kF5, 0)});
    start(source);
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));

    // From another thread, as the watchdog does while the main thread hangs.
    std::thread([&] { source.releaseGrabs(); }).join();
    ASSERT_TRUE(waitUntil([&] { return source.grabs().empty(); }));
    EXPECT_FALSE(anyGrabOnRoot());
    ASSERT_EQ(xdotool({"key", "F5"}), 0);
    EXPECT_TRUE(witness.waitFor("press F5"));

    source.swallowSetChanged();
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));
    EXPECT_TRUE(anyGrabOnRoot());
}

TEST_F(X11EventSourceTest, ALostConnectionStopsTheTapUntilItIsEnabledAndReconnected)
{
    std::mutex mutex;
    std::vector<int> sockets;
    int refusals = 0;
    x11::X11EventSource source([&]() -> std::unique_ptr<x11::XConnection> {
        std::lock_guard lock(mutex);
        if (!sockets.empty() && refusals > 0) {
            --refusals;
            return nullptr;
        }
        auto x = x11::XConnection::open();
        if (x)
            sockets.push_back(xcb_get_file_descriptor(x->get()));
        return x;
    });
    sink.setSwallow([](const TapEvent& e) { return e.keyCode == kF5; });
    sink.setRules({keyRule(kF5, 0)});
    start(source);
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));

    {
        std::lock_guard lock(mutex);
        refusals = 2; // the display is back only at the third try
        ::shutdown(sockets.front(), SHUT_RDWR);
    }
    ASSERT_TRUE(sink.waitForDisabled());
    EXPECT_TRUE(source.grabs().empty());
    EXPECT_TRUE(source.isRunning());
    // Meanwhile nothing is taken: F5 reaches the application.
    ASSERT_EQ(xdotool({"key", "F5"}), 0);
    EXPECT_TRUE(witness.waitFor("press F5"));

    source.enable();
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }, 10000));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(refusals, 0);
        EXPECT_EQ(sockets.size(), 2u);
    }
    sink.clear();
    const int before = int(witness.lines().size());
    ASSERT_EQ(xdotool({"key", "F5"}), 0);
    ASSERT_TRUE(sink.waitFor(isKey(TapEventType::keyUp, kF5)));
    ASSERT_TRUE(witness.settle());
    EXPECT_FALSE(witness.lines().mid(before).contains("press F5 71"));
}

TEST_F(X11EventSourceTest, AGrabbedKeyPressedWhileANewKeymapIsReadIsStillAnswered)
{
    x11::X11EventSource source;
    sink.setSwallow([](const TapEvent& e) { return e.keyCode == kF5; });
    sink.setRules({keyRule(kF5, 0)});
    start(source);
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));

    auto x = x11::XConnection::open();
    ASSERT_TRUE(x);
    xcb_connection_t* c = x->get();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int keycodes = setup->max_keycode - setup->min_keycode + 1;
    x11::Owned<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, quint8(keycodes)), nullptr));
    ASSERT_TRUE(mapping);
    const int perKeycode = mapping->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    std::optional<quint8> f5;
    for (int i = 0; i < keycodes && !f5; ++i)
        if (keysyms[i * perKeycode] == 0xffc2) // F5
            f5 = quint8(setup->min_keycode + i);
    ASSERT_TRUE(f5);

    // With the server held, the tap hears of a new keymap (the F5 key's mapping written back as it
    // was) and waits for the server while it reads it; meanwhile F5 is pressed and released, so
    // the grabbed press reaches the tap while it waits, and the keyboard freezes at it.
    xcb_grab_server(c);
    xcb_change_keyboard_mapping(c, 1, *f5, quint8(perKeycode), keysyms + (*f5 - setup->min_keycode) * perKeycode);
    x->sync();
    // The tap reads the notice and blocks, reading the new keymap from the held server. The wait
    // sleeps rather than run the event loop: the application's own connection would read the
    // notice too and wait for the held server in its turn, with no one left to let it go.
    QDeadlineTimer held(10000);
    while (!tapWaitsForAReply() && !held.hasExpired())
        QThread::msleep(2);
    ASSERT_TRUE(tapWaitsForAReply()) << "the tap never waited on the held server";
    xcb_test_fake_input(c, XCB_KEY_PRESS, *f5, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_RELEASE, *f5, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x->sync();
    xcb_ungrab_server(c);
    x->sync();

    // The press is answered without waiting for another event: the keyboard goes on.
    EXPECT_TRUE(sink.waitFor(isKey(TapEventType::keyDown, kF5)));
    EXPECT_TRUE(sink.waitFor(isKey(TapEventType::keyUp, kF5)));
    EXPECT_TRUE(witness.settle());
    EXPECT_FALSE(witness.saw("press F5"));
}

TEST(X11EventSourceWithoutDisplayTest, StartFailsWithNoDisplay)
{
    qunsetenv("DISPLAY");
    x11::X11EventSource source;
    RecordingSink sink;
    EXPECT_EQ(test::errorOf(source.start(sink)), EventSource::Error::noDisplay);
    EXPECT_FALSE(source.isRunning());
    EXPECT_EQ(source.currentFlags(), std::nullopt);
    EXPECT_EQ(source.isKeyDown(kF5), std::nullopt);
}

} // namespace
