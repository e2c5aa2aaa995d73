// The event tap's cost per key: every key of the session passes through the tap's thread, where
// the X event is translated (stored key code, held keys, flags) and matched against the bindings
// before the key may go on. The figure is per 1,000 key events of ordinary typing with a full set
// of bindings, none of which the typing triggers.
//
// Wall time is noisy on a shared machine; instruction counts are not:
//   valgrind --tool=callgrind --toggle-collect='*typeThousandKeys*'
//            build/bench/event_tap_bench --callgrind-runs=20
// then divide the collected instructions (callgrind's "Collected" line) by 20.
#include "hotkeys/EventTapCore.h"
#include "platform/linux/XInputTranslator.h"
#include "platform/linux/XKeyboardMap.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace vq;

// A source that never delivers: the bench hands the events over itself.
class QuietSource final : public EventSource {
public:
    vq::Result<void, Error> start(EventSink&) override { return {}; }
    bool isRunning() const override { return true; }
    void enable() override { }
    void swallowSetChanged() override { }
    std::optional<quint64> currentFlags() const override { return 0; }
};

// The US keyboard an X server of this machine would have.
std::shared_ptr<x11::XKeyboardMap> usKeyboard(std::vector<quint8>& letters, quint8& shift)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    auto key = [&](const char* name) { return quint8(xkb_keymap_key_by_name(keymap, name)); };
    x11::ModifierMapping modifiers;
    modifiers[0] = {key("LFSH"), key("RTSH")};
    modifiers[2] = {key("LCTL"), key("RCTL")};
    modifiers[3] = {key("LALT")};
    modifiers[6] = {key("LWIN"), key("RWIN")};
    for (const char* name : {"AD01", "AD02", "AD03", "AD04", "AD05", "AC01", "AC02", "AC03", "AB01", "SPCE"})
        letters.push_back(key(name));
    shift = key("LFSH");
    auto keyboard = std::make_shared<x11::XKeyboardMap>(keymap, modifiers);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return keyboard;
}

// Bindings on every gesture, as a person with everything set up has them.
HotkeyBindings fullBindings()
{
    HotkeyBindings b;
    b.dictate = {Shortcut::modifiers({KeyCode::rightControl}), Shortcut::key(96)};
    b.pasteAgain = {Shortcut::modifiers({KeyCode::leftControl, KeyCode::leftOption})};
    b.handsFree = {Shortcut::key(97), Shortcut::mouseButton(3)};
    b.toggleTranslate = {Shortcut::key(98, EventFlag::control)};
    b.proofread = {Shortcut::key(100, EventFlag::control | EventFlag::shift)};
    b.transforms[TransformKind::polish] = {Shortcut::key(35, EventFlag::control | EventFlag::option)};
    b.transforms[TransformKind::prompt] = {Shortcut::mouseChord(4, std::nullopt, EventFlag::command)};
    return b;
}

struct Tap {
    Tap()
    {
        core.setBindings(fullBindings());
        translator.setKeyboard(usKeyboard(letters, shift), {});
    }
    EventTapCore core{std::make_shared<QuietSource>()};
    x11::XInputTranslator translator{core};
    std::vector<quint8> letters;
    quint8 shift = 0;
    quint32 time = 0;
};

// 1,000 key events: 500 keys typed, one in ten of them with Shift held.
[[gnu::noinline]] void typeThousandKeys(Tap& tap)
{
    int events = 0;
    for (int i = 0; events < 1000; ++i) {
        const quint8 letter = tap.letters[size_t(i) % tap.letters.size()];
        if (i % 10 == 0 && events + 4 <= 1000) {
            tap.translator.rawKey(tap.shift, true, 10, ++tap.time);
            tap.translator.rawKey(letter, true, 10, ++tap.time);
            tap.translator.rawKey(letter, false, 10, ++tap.time);
            tap.translator.rawKey(tap.shift, false, 10, ++tap.time);
            events += 4;
        } else {
            tap.translator.rawKey(letter, true, 10, ++tap.time);
            tap.translator.rawKey(letter, false, 10, ++tap.time);
            events += 2;
        }
    }
}

void BM_ThousandKeyEventsThroughTheTap(benchmark::State& state)
{
    Tap tap;
    for (auto _ : state)
        typeThousandKeys(tap);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandKeyEventsThroughTheTap);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A fixed number of runs, for an instruction count under callgrind.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--callgrind-runs=", 17) == 0) {
            Tap tap;
            const int runs = std::atoi(argv[i] + 17);
            for (int r = 0; r < runs; ++r)
                typeThousandKeys(tap);
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
