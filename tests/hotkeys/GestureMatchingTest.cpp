// Scripts of bindings and event sequences, each step checked for the events handed on, the
// swallow answer and the exact lines the tap logs. Every script also checks that the swallow set
// the core publishes would have let the source hold every event the core swallowed.
#include "core/Shared.h"
#include "fakes/FakeEventSource.h"
#include "hotkeys/EventTapCore.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "support/TestKeys.h"

#include <QRegularExpression>
#include <QStringList>

#include <variant>

using namespace vq;
using namespace vq::test;

namespace {

// Key and flags events leave the button at 0 and button events leave the code at 0. The source pid
// keeps its default, which the trace prints as src=0.
TapEvent down(quint16 code, quint64 flags = 0) { return {TapEventType::keyDown, code, false, 0, flags}; }
TapEvent repeat(quint16 code, quint64 flags = 0) { return {TapEventType::keyDown, code, true, 0, flags}; }
TapEvent up(quint16 code, quint64 flags = 0) { return {TapEventType::keyUp, code, false, 0, flags}; }
// A flags event has no down or up of its own: the code says which modifier changed and the flags
// say what is held afterwards. So mods(kRightOpt, kOpt | kRightOptBit) is a press of right Option,
// and mods(kRightOpt, 0) is its release.
TapEvent mods(quint16 code, quint64 flags) { return {TapEventType::flagsChanged, code, false, 0, flags}; }
// Buttons count from 0 here, while the names in the emitted events count from 1: button 3 shows up
// as mouse4.
TapEvent buttonDown(qint64 b, quint64 flags = 0) { return {TapEventType::otherMouseDown, 0, false, b, flags}; }
TapEvent buttonUp(qint64 b, quint64 flags = 0) { return {TapEventType::otherMouseUp, 0, false, b, flags}; }
// Works on its own copy and changes nothing but the mark. The core still matches a marked event
// unless an injection window is open.
TapEvent synthetic(TapEvent e)
{
    e.synthetic = true;
    return e;
}

struct Wait {
    qint64 ms;
};
struct OpenInjection { };

// One action and all it may cause. Fields left out mean not swallowed, nothing logged and nothing
// handed on, so a bare event in a script checks that the core lets it pass in silence. Only events
// can be swallowed; the other actions have to leave swallow false.
struct Step {
    // An event, new bindings, a wait on the clock, or the injector opening its window.
    std::variant<TapEvent, HotkeyBindings, Wait, OpenInjection> act;
    bool swallow = false;
    // Every line the tap logs, the "hotkey t=<ms> " prefix left out.
    std::vector<const char*> lines = {};
    // The events handed on when no trace line lists them (a change of bindings).
    std::vector<const char*> events = {};
};

// The two interception switches are set before the first step and hold for the whole script. They
// come last, Escape before arrows, so a tail of false, true takes over the arrows only.
struct Script {
    const char* name;
    HotkeyBindings bindings;
    std::vector<Step> steps;
    bool interceptEscape = false;
    bool interceptArrows = false;
};

// Starts from the default bindings and replaces the dictate list, so the default right Ctrl is no
// longer bound.
HotkeyBindings dictateOnly(QList<Shortcut> dictate)
{
    HotkeyBindings b;
    b.dictate = std::move(dictate);
    return b;
}

// The pointer to member picks which other list to fill. Transforms are looked up by kind and do
// not fit this type, so a script that needs one sets it by hand.
HotkeyBindings with(QList<Shortcut> dictate, QList<Shortcut> HotkeyBindings::*list, QList<Shortcut> shortcuts)
{
    HotkeyBindings b = dictateOnly(std::move(dictate));
    b.*list = std::move(shortcuts);
    return b;
}

const Shortcut rightOpt = Shortcut::modifiers({kRightOpt});
const Shortcut f5 = Shortcut::key(kF5, 0);

// Each script gets its own source and core, but the clock and the recorded log last for a whole
// test, so run() has to tell one step's log lines from earlier ones and leave no injection window
// open behind it.
class GestureMatchingTest : public test::ClockTest {
protected:
    // Plays the steps in order and compares the swallow answer, the new tap lines and the events
    // handed on after each. Events are handed on during the call that causes them, so they can be
    // compared at once.
    void run(const Script& script)
    {
        SCOPED_TRACE(script.name);
        // A pointer, because the window opens in the middle of a script and has to outlive that
        // step. It holds one window, so a script may open at most one.
        InjectionWindow::Scope* injection = nullptr;
        auto source = std::make_shared<test::FakeEventSource>();
        EventTapCore core(source);
        std::vector<QString> handed;
        core.onEvent = [&](const HotkeyEvent& e) { handed.push_back(e.toString()); };
        core.setBindings(script.bindings);
        core.setInterceptEscape(script.interceptEscape);
        core.setInterceptArrows(script.interceptArrows);
        // A failed assertion leaves run() only, so the remaining scripts of the test still play.
        ASSERT_TRUE(core.install().ok());

        for (size_t i = 0; i < script.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Step& step = script.steps[i];
            const size_t seen = log->entries().size();
            handed.clear();
            bool swallowed = false;
            if (const auto* e = std::get_if<TapEvent>(&step.act))
                swallowed = source->deliver(*e);
            else if (const auto* b = std::get_if<HotkeyBindings>(&step.act))
                core.setBindings(*b);
            else if (const auto* w = std::get_if<Wait>(&step.act))
                clock->advance(w->ms);
            else
                injection = new InjectionWindow::Scope;
            EXPECT_EQ(swallowed, step.swallow);

            QStringList lines;
            QString emitted;
            const auto entries = log->entries();
            for (size_t j = seen; j < entries.size(); ++j) {
                if (entries[j].category != QLatin1String("EventTap"))
                    continue;
                QString text = entries[j].text;
                // The time depends on how far the clock has moved, so it is cut before comparing.
                // Lines without this prefix, such as the resync line, are compared as they are and
                // say nothing about emitted events.
                static const QRegularExpression stamp(QStringLiteral("^hotkey t=\\d+ "));
                if (text.contains(stamp)) {
                    text.remove(stamp);
                    // The 9 is the length of "emitted=[", and chopped(1) drops the closing
                    // bracket: emitted=[dictateDown(mod-55),translateToggle] leaves
                    // dictateDown(mod-55),translateToggle, and emitted=[] leaves an empty string.
                    emitted = text.mid(text.indexOf(QLatin1String("emitted=[")) + 9).chopped(1);
                }
                lines << text;
            }
            QStringList expectedLines;
            for (const char* l : step.lines)
                expectedLines << QString::fromUtf8(l);
            EXPECT_EQ(lines.join(u'\n').toStdString(), expectedLines.join(u'\n').toStdString());

            QStringList expectedEvents;
            for (const char* e : step.events)
                expectedEvents << QString::fromUtf8(e);
            // Without a list of its own, a step is held to its trace line: what the trace says was
            // emitted has to be what was handed on. With neither, the expected text is empty and
            // an event handed on fails the step.
            const QString expected = expectedEvents.isEmpty() ? emitted : expectedEvents.join(u',');
            EXPECT_EQ(QStringList(handed.begin(), handed.end()).join(u',').toStdString(), expected.toStdString());
        }
        // Checked once per script, since the source counts over all the events it delivered. A
        // source that grabs only by the published rules could not have held back an event that
        // none of them covers.
        EXPECT_EQ(source->swallowedOutsideGrabs(), 0) << "the swallow set misses events the core swallows";
        // The window is not tied to this core, so it must be over before the next script runs.
        // Deleting the scope ends it, and the clock then moves past the linger time. Otherwise the
        // script on other programs' synthetic keys, which follows the one that opens a window,
        // could see its events ignored.
        if (injection) {
            delete injection;
            clock->advance(InjectionWindow::kLingerMs);
        }
    }

    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
};

// dictateDown comes with the first dictate shortcut held and dictateUp with the last one let go.
// Swallowing is decided apart from that: a second shortcut's button press emits nothing and is
// swallowed all the same, while modifier changes pass even when they emit.
TEST_F(GestureMatchingTest, DictationHeldState)
{
    // In the first script 0x80060 is the Option flag 0x80000 with the left bit 0x20 and the right
    // bit 0x40. Left Option alone lacks 0x40, so it starts nothing. In the lost key-up script, F5
    // with Command still resyncs, because that key was believed held, but it passes, because the
    // binding asks for no modifiers.
    const Script scripts[] = {
        {"right versus left modifier; extra modifiers accepted",
         dictateOnly({rightOpt}),
         {
             {mods(kLeftOpt, kOpt | kLeftOptBit)},
             {mods(kRightOpt, kOpt | kLeftOptBit | kRightOptBit),
              false,
              {"type=12 code 61 flags=0x80060 src=0 gates=[] emitted=[dictateDown(mod-61)]"}},
             {mods(kLeftOpt, kOpt | kRightOptBit)},
             {mods(kLeftShift, kOpt | kShift | kRightOptBit | kLeftShiftBit)},
             {mods(kRightOpt, kShift | kLeftShiftBit),
              false,
              {"type=12 code 61 flags=0x20002 src=0 gates=[] emitted=[dictateUp(mod-61)]"}},
             {mods(kLeftShift, 0)},
         }},
        {"the default bindings hold right Ctrl",
         HotkeyBindings{},
         {
             {mods(kRightCtrl, kCtrl | kRightCtrlBit),
              false,
              {"type=12 code 62 flags=0x42000 src=0 gates=[] emitted=[dictateDown(mod-62)]"}},
             {down(kA, kCtrl | kRightCtrlBit)}, // typing while held: passes, never traced
             {up(kA, kCtrl | kRightCtrlBit)},
             {mods(kRightCtrl, 0), false, {"type=12 code 62 flags=0x0 src=0 gates=[] emitted=[dictateUp(mod-62)]"}},
         }},
        {"two dictate shortcuts: the last release ends, carrying its own shortcut",
         dictateOnly({rightOpt, Shortcut::mouseButton(3)}),
         {
             {mods(kRightOpt, kOpt | kRightOptBit),
              false,
              {"type=12 code 61 flags=0x80040 src=0 gates=[] emitted=[dictateDown(mod-61)]"}},
             {buttonDown(3, kOpt | kRightOptBit), true},
             {mods(kRightOpt, 0)},
             {buttonUp(3), true, {"type=26 button 3 flags=0x0 src=0 gates=[] emitted=[dictateUp(mouse4)]"}},
         }},
        {"a function key: repeats swallowed, Command makes it another key",
         dictateOnly({f5}),
         {
             {down(kF5, kCmd)},
             {up(kF5, kCmd)},
             {down(kF5), true, {"type=10 code 96 flags=0x0 src=0 gates=[] emitted=[dictateDown(key-96-0)]"}},
             {repeat(kF5), true},
             {repeat(kF5), true},
             {up(kF5), true, {"type=11 code 96 flags=0x0 src=0 gates=[] emitted=[dictateUp(key-96-0)]"}},
             {repeat(kF5)}, // a stray repeat after the release is not ours
         }},
        {"a lost key-up: a fresh press of a held key resyncs",
         dictateOnly({f5}),
         {
             {down(kF5), true, {"type=10 code 96 flags=0x0 src=0 gates=[] emitted=[dictateDown(key-96-0)]"}},
             {down(kF5),
              true,
              {"type=10 code 96 flags=0x0 src=0 gates=[] emitted=[dictateResync]",
               "resync: a fresh press for a dictate shortcut already believed held (type 10, source pid 0)"}},
             {down(kF5, kCmd),
              false,
              {"type=10 code 96 flags=0x100000 src=0 gates=[] emitted=[dictateResync]",
               "resync: a fresh press for a dictate shortcut already believed held (type 10, source pid 0)"}},
             {up(kF5), true, {"type=11 code 96 flags=0x0 src=0 gates=[] emitted=[dictateUp(key-96-0)]"}},
         }},
        {"a lost button-up: a second press resyncs and forgets the other buttons",
         with({Shortcut::mouseButton(3)}, &HotkeyBindings::pasteAgain, {Shortcut::mouseChord(4, kK, 0)}),
         {
             {buttonDown(4)},
             {buttonDown(3), true, {"type=25 button 3 flags=0x0 src=0 gates=[] emitted=[dictateDown(mouse4)]"}},
             {buttonDown(3),
              true,
              {"type=25 button 3 flags=0x0 src=0 gates=[] emitted=[dictateResync]",
               "resync: a fresh press for a dictate shortcut already believed held (type 25, source pid 0)"}},
             {down(kK)}, // button 4 is no longer believed down: the chord cannot match
             {up(kK)},
             {buttonUp(3), true, {"type=26 button 3 flags=0x0 src=0 gates=[] emitted=[dictateUp(mouse4)]"}},
         }},
        {"modifier chords never swallow; a chord with an unknown code never matches",
         dictateOnly({Shortcut::modifiers({kRightOpt, 57})}),
         {
             {mods(kRightOpt, kOpt | kRightOptBit | EventFlag::capsLock)},
             {mods(kRightOpt, 0)},
         }},
    };
    for (const Script& s : scripts)
        run(s);
}

// A gesture fires on the press that completes it and stays quiet until a new press. The release
// gets the same answer as its press: K up is swallowed after a K down that fired, and passes after
// one that did not match.
TEST_F(GestureMatchingTest, OncePerPressGestures)
{
    // K and button 4 each serve two bindings, told apart by what else is down. K needs exactly
    // Command and Shift (0x100000 + 0x20000 = 0x120000) for proofread, or button 4 held for
    // paste-again. Button 4 needs Command for the transform; its plain press passes.
    HotkeyBindings keyChords = dictateOnly({rightOpt});
    keyChords.proofread = {Shortcut::key(kK, kCmd | kShift)};
    keyChords.transforms[TransformKind::polish] = {Shortcut::mouseChord(4, std::nullopt, kCmd)};
    keyChords.pasteAgain = {Shortcut::mouseChord(4, kK, 0)};

    // Left Command alone dictates and left Command with left Option toggles translation. With
    // Option pressed first, the Command press completes both in a single event, so the script can
    // see which of the two is handed on first.
    HotkeyBindings sharedEvent = dictateOnly({Shortcut::modifiers({kLeftCmd})});
    sharedEvent.toggleTranslate = {Shortcut::modifiers({kLeftCmd, kLeftOpt})};

    const Script scripts[] = {
        {"hands-free on a key fires once per hold",
         with({rightOpt}, &HotkeyBindings::handsFree, {Shortcut::key(kF6, 0)}),
         {
             {down(kF6), true, {"type=10 code 97 flags=0x0 src=0 gates=[] emitted=[handsFreeToggle]"}},
             {repeat(kF6), true},
             {repeat(kF6), true},
             {up(kF6), true},
             {down(kF6), true, {"type=10 code 97 flags=0x0 src=0 gates=[] emitted=[handsFreeToggle]"}},
         }},
        {"exact modifiers for keys; chords of a button with a key or with modifiers",
         keyChords,
         {
             {down(kK, kCmd | kShift | kOpt)}, // an extra modifier: not this shortcut
             {up(kK, kCmd | kShift | kOpt)},
             {down(kK, kCmd | kShift), true, {"type=10 code 40 flags=0x120000 src=0 gates=[] emitted=[proofread]"}},
             {up(kK, kCmd | kShift), true},
             {down(kK)}, // no button held
             {up(kK)},
             {buttonDown(4)},
             {down(kK), true, {"type=10 code 40 flags=0x0 src=0 gates=[] emitted=[pasteRecent(count: 1, offset: 0)]"}},
             {repeat(kK), true},
             {up(kK), true},
             {buttonUp(4)},
             {buttonDown(4, kCmd),
              true,
              {"type=25 button 4 flags=0x100000 src=0 gates=[] emitted=[transform(polish)]"}},
             {buttonUp(4, kCmd), true},
         }},
        {"one event: the dictation event first, then the gesture's",
         sharedEvent,
         {
             {mods(kLeftOpt, kOpt | kLeftOptBit)},
             {mods(kLeftCmd, kOpt | kCmd | kLeftOptBit | kLeftCmdBit),
              false,
              {"type=12 code 55 flags=0x180028 src=0 gates=[translate fire] "
               "emitted=[dictateDown(mod-55),translateToggle]"}},
         }},
    };
    for (const Script& s : scripts)
        run(s);
}

// Follows one chord gate through the clock. It fires, rearms when both keys are up, and calls a
// full press 40 ms later a bounce. Letting go of one key and pressing it again is a bounce too.
// After the next full release, a wait of exactly 100 ms is enough to fire.
TEST_F(GestureMatchingTest, ModifierChordsBounceAndTheTraceWindow)
{
    // In the trace lines this is 0x180028; cmdOnly is 0x100008 and optOnly is 0x80020.
    const quint64 both = kCmd | kOpt | kLeftCmdBit | kLeftOptBit;
    const quint64 cmdOnly = kCmd | kLeftCmdBit;
    const quint64 optOnly = kOpt | kLeftOptBit;
    // The gate's decisions open the trace window. Inside it modifier and button events are logged
    // even when they emit nothing. The last fire is followed by 1999 ms, so button 7 down is still
    // logged; one more millisecond makes 2000 and button 7 up is not. The logged button press
    // therefore did not extend the window.
    const Script script{
        "paste-again on left Command + left Option",
        with({rightOpt}, &HotkeyBindings::pasteAgain, {Shortcut::modifiers({kLeftCmd, kLeftOpt})}),
        {
            {mods(kLeftCmd, cmdOnly)}, // no trace window yet: nothing logged
            {mods(kLeftOpt, both),
             false,
             {"type=12 code 58 flags=0x180028 src=0 gates=[pasteAgain fire] emitted=[pasteRecent(count: 1, offset: "
              "0)]"}},
            {down(kA, both)}, // typing is never traced, even inside the window
            {up(kA, both)},
            {mods(kLeftOpt, cmdOnly), false, {"type=12 code 58 flags=0x100008 src=0 gates=[] emitted=[]"}},
            {mods(kLeftCmd, 0), false, {"type=12 code 55 flags=0x0 src=0 gates=[pasteAgain rearmed] emitted=[]"}},
            {Wait{40}},
            {mods(kLeftCmd, cmdOnly), false, {"type=12 code 55 flags=0x100008 src=0 gates=[] emitted=[]"}},
            {mods(kLeftOpt, both),
             false,
             {"type=12 code 58 flags=0x180028 src=0 gates=[pasteAgain BOUNCE ignored (all keys up 40 ms)] emitted=[]"}},
            {mods(kLeftOpt, cmdOnly), false, {"type=12 code 58 flags=0x100008 src=0 gates=[] emitted=[]"}},
            {mods(kLeftOpt, both),
             false,
             {"type=12 code 58 flags=0x180028 src=0 gates=[pasteAgain BOUNCE ignored (never fully released)] "
              "emitted=[]"}},
            {mods(kLeftCmd, optOnly), false, {"type=12 code 55 flags=0x80020 src=0 gates=[] emitted=[]"}},
            {mods(kLeftOpt, 0), false, {"type=12 code 58 flags=0x0 src=0 gates=[pasteAgain rearmed] emitted=[]"}},
            {Wait{100}},
            {mods(kLeftCmd, cmdOnly), false, {"type=12 code 55 flags=0x100008 src=0 gates=[] emitted=[]"}},
            {mods(kLeftOpt, both),
             false,
             {"type=12 code 58 flags=0x180028 src=0 gates=[pasteAgain fire] emitted=[pasteRecent(count: 1, offset: "
              "0)]"}},
            {Wait{1999}},
            {buttonDown(7, both), false, {"type=25 button 7 flags=0x180028 src=0 gates=[] emitted=[]"}},
            {Wait{1}}, // the window lapses 2000 ms after the last decision
            {buttonUp(7, both)},
            {mods(kLeftOpt, cmdOnly)},
        }};
    run(script);
}

// An intercepted arrow emits on the press and again on each repeat, with Shift making no
// difference, unlike a dictate key, whose repeats are swallowed in silence. Only presses are
// taken: the releases of arrows and Escape pass.
TEST_F(GestureMatchingTest, InterceptionAndTheEchoGuard)
{
    // Paste-again is bound to the same key as the program's own synthetic paste, so a paste it
    // sends could set off another one unless the core can tell the two apart.
    HotkeyBindings pasteChord = dictateOnly({rightOpt});
    pasteChord.pasteAgain = {Shortcut::key(9, kCtrl)}; // Ctrl+V
    // Ignoring takes both the synthetic mark and an open window. With the window open, marked
    // events pass untraced, right Option included, while an unmarked Ctrl+V still fires. With no
    // window, a marked Ctrl+V fires as well.
    const Script scripts[] = {
        {"arrows under interception: press and repeats, release passes",
         with({f5}, &HotkeyBindings::handsFree, {Shortcut::key(kF6, 0)}),
         {
             {down(125), true, {"type=10 code 125 flags=0x0 src=0 gates=[] emitted=[arrowDown]"}},
             {repeat(125), true, {"type=10 code 125 flags=0x0 src=0 gates=[] emitted=[arrowDown]"}},
             {repeat(125), true, {"type=10 code 125 flags=0x0 src=0 gates=[] emitted=[arrowDown]"}},
             {up(125)},
             {down(126, kShift), true, {"type=10 code 126 flags=0x20000 src=0 gates=[] emitted=[arrowUp]"}},
             {up(126, kShift)},
             {down(53)}, // Escape is not intercepted here
             {up(53)},
         },
         false,
         true},
        {"Escape under interception is taken alone, leaving held state as it was",
         dictateOnly({f5}),
         {
             {down(kF5), true, {"type=10 code 96 flags=0x0 src=0 gates=[] emitted=[dictateDown(key-96-0)]"}},
             {down(53), true, {"type=10 code 53 flags=0x0 src=0 gates=[] emitted=[cancel]"}},
             {up(53)},
             {down(125)},
             {up(kF5), true, {"type=11 code 96 flags=0x0 src=0 gates=[] emitted=[dictateUp(key-96-0)]"}},
         },
         true,
         false},
        {"our own synthetic paste is ignored only while the injector's window is open",
         pasteChord,
         {
             {down(9, kCtrl),
              true,
              {"type=10 code 9 flags=0x40000 src=0 gates=[] emitted=[pasteRecent(count: 1, offset: 0)]"}},
             {up(9, kCtrl), true},
             {OpenInjection{}},
             {synthetic(down(9, kCtrl))},
             {synthetic(up(9, kCtrl))},
             {synthetic(mods(kRightOpt, kOpt | kRightOptBit))},
             {synthetic(mods(kRightOpt, 0))},
             {down(9, kCtrl),
              true,
              {"type=10 code 9 flags=0x40000 src=0 gates=[] emitted=[pasteRecent(count: 1, offset: 0)]"}},
             {up(9, kCtrl), true},
         }},
        {"other programs' synthetic keys still trigger gestures",
         pasteChord,
         {
             {synthetic(down(9, kCtrl)),
              true,
              {"type=10 code 9 flags=0x40000 src=0 gates=[] emitted=[pasteRecent(count: 1, offset: 0)]"}},
             {synthetic(up(9, kCtrl)), true},
         }},
    };
    for (const Script& s : scripts)
        run(s);
}

TEST_F(GestureMatchingTest, ChangingBindingsKeepsWhatStaysAndReleasesWhatGoes)
{
    const Shortcut rightCtrl = Shortcut::modifiers({kRightCtrl});
    // Held state follows the shortcut and not its place in the list: F5 moves from first to second
    // and its release still ends the press. When F5 is unbound, setBindings itself hands on
    // dictateUp with no event to trace, so that step lists it under events. In the last script a
    // new gate would fire on its first full press, so the bounce shows that the old state was
    // kept.
    const Script scripts[] = {
        {"equal bindings keep a held key held",
         dictateOnly({f5}),
         {
             {down(kF5), true, {"type=10 code 96 flags=0x0 src=0 gates=[] emitted=[dictateDown(key-96-0)]"}},
             {dictateOnly({f5})},
             {up(kF5), true, {"type=11 code 96 flags=0x0 src=0 gates=[] emitted=[dictateUp(key-96-0)]"}},
         }},
        {"a held shortcut present in the new bindings stays held",
         dictateOnly({f5}),
         {
             {down(kF5), true, {"type=10 code 96 flags=0x0 src=0 gates=[] emitted=[dictateDown(key-96-0)]"}},
             {dictateOnly({rightCtrl, f5})},
             {up(kF5), true, {"type=11 code 96 flags=0x0 src=0 gates=[] emitted=[dictateUp(key-96-0)]"}},
         }},
        {"a held shortcut that is unbound ends its press at once",
         dictateOnly({rightCtrl, f5}),
         {
             {down(kF5), true, {"type=10 code 96 flags=0x0 src=0 gates=[] emitted=[dictateDown(key-96-0)]"}},
             {dictateOnly({rightOpt}),
              false,
              {"A held dictate shortcut was unbound; ending its press"},
              {"dictateUp(key-96-0)"}},
             {up(kF5)}, // no longer ours: passes
         }},
        {"a gate keeps its state when its chord stays bound",
         with({rightOpt}, &HotkeyBindings::handsFree, {Shortcut::modifiers({kLeftCmd, kLeftOpt})}),
         {
             {mods(kLeftCmd, kCmd | kLeftCmdBit)},
             {mods(kLeftOpt, kCmd | kOpt | kLeftCmdBit | kLeftOptBit),
              false,
              {"type=12 code 58 flags=0x180028 src=0 gates=[handsFree fire] emitted=[handsFreeToggle]"}},
             {with({rightOpt}, &HotkeyBindings::handsFree,
                   {Shortcut::key(kF6, 0), Shortcut::modifiers({kLeftCmd, kLeftOpt})})},
             {mods(kLeftOpt, kCmd | kLeftCmdBit), false, {"type=12 code 58 flags=0x100008 src=0 gates=[] emitted=[]"}},
             {mods(kLeftOpt, kCmd | kOpt | kLeftCmdBit | kLeftOptBit),
              false,
              {"type=12 code 58 flags=0x180028 src=0 gates=[handsFree BOUNCE ignored (never fully released)] "
               "emitted=[]"}},
         }},
    };
    for (const Script& s : scripts)
        run(s);
}

} // namespace
