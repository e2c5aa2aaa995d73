// The two streams of the tap, without a display: raw events as they come, the core copy of a
// grab's activating press, repeats through a grab, modifier flags, synthetic devices and buttons.
#include "platform/linux/XInputTranslator.h"

#include "OfflineKeymap.h"

#include <functional>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::x11;

namespace {

constexpr quint16 kPhysicalKeyboard = 10;
constexpr quint16 kXTestKeyboard = 5;

struct Sink final : EventSink {
    std::vector<TapEvent> events;
    std::vector<SeenPress> seenPresses;
    std::function<bool(const TapEvent&)> swallow = [](const TapEvent&) { return false; };
    bool handle(const TapEvent& e) override
    {
        events.push_back(e);
        return swallow(e);
    }
    void disabled(TapDisabled) override { }
    SwallowSet swallowSet() const override { return {}; }
    void seen(const SeenPress& press) override { seenPresses.push_back(press); }
};

class XInputTranslatorTest : public ::testing::Test {
protected:
    XInputTranslatorTest()
    {
        translator.setKeyboard(std::make_shared<XKeyboardMap>(keymap.keymap, test::serverModifiers(keymap, false)), {});
        translator.setSyntheticDevices({kXTestKeyboard});
    }
    quint8 key(const char* name) const { return keymap.keycode(name); }

    test::Keymap keymap{"us"};
    Sink sink;
    XInputTranslator translator{sink};
};

TEST_F(XInputTranslatorTest, TheActivatingPressIsHandedOverOnceAndItsAnswerDecidesTheGrab)
{
    sink.swallow = [](const TapEvent& e) { return e.keyCode == 96; }; // F5
    const quint8 f5 = key("FK05");
    translator.rawKey(f5, true, kPhysicalKeyboard, 1000);
    EXPECT_TRUE(translator.coreKey(f5, true, 1000)); // the grab's copy: kept, not asked again
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].type, TapEventType::keyDown);
    EXPECT_FALSE(sink.events[0].autorepeat);

    // While the grab is active, repeats and the release come only as core events.
    EXPECT_TRUE(translator.coreKey(f5, true, 1660));
    EXPECT_TRUE(translator.coreKey(f5, false, 1700));
    ASSERT_EQ(sink.events.size(), 3u);
    EXPECT_TRUE(sink.events[1].autorepeat);
    EXPECT_EQ(sink.events[2].type, TapEventType::keyUp);

    // A passed activating press is replayed, and its copy is not handed over either.
    const quint8 escape = key("ESC");
    translator.rawKey(escape, true, kPhysicalKeyboard, 2000);
    EXPECT_FALSE(translator.coreKey(escape, true, 2000));
    EXPECT_EQ(sink.events.size(), 4u);
    // A core event with no raw twin (another key typed while the grab holds) is handed over.
    EXPECT_FALSE(translator.coreKey(key("AC01"), true, 2100));
    EXPECT_EQ(sink.events.size(), 5u);
    EXPECT_EQ(sink.events.back().keyCode, 0);
}

TEST_F(XInputTranslatorTest, RawPressesAreAlwaysFreshAndModifiersChangeFlags)
{
    translator.rawKey(key("RCTL"), true, kXTestKeyboard, 10);
    translator.rawKey(key("AD01"), true, kPhysicalKeyboard, 20);
    translator.rawKey(key("AD01"), true, kPhysicalKeyboard, 30); // its release was lost
    translator.rawKey(key("RCTL"), false, kXTestKeyboard, 40);
    translator.rawKey(key("CAPS"), true, kPhysicalKeyboard, 50);
    ASSERT_EQ(sink.events.size(), 5u);
    const TapEvent& ctrl = sink.events[0];
    EXPECT_EQ(ctrl.type, TapEventType::flagsChanged);
    EXPECT_EQ(ctrl.keyCode, 62);
    EXPECT_EQ(ctrl.flags, EventFlag::control | 0x2000);
    EXPECT_TRUE(ctrl.synthetic);
    EXPECT_EQ(sink.events[1].type, TapEventType::keyDown);
    EXPECT_EQ(sink.events[1].flags, EventFlag::control | 0x2000);
    EXPECT_FALSE(sink.events[1].synthetic);
    EXPECT_FALSE(sink.events[2].autorepeat);
    EXPECT_EQ(sink.events[3].flags, 0u);
    EXPECT_EQ(sink.events[4].type, TapEventType::flagsChanged);
    EXPECT_EQ(sink.events[4].keyCode, 57);
    EXPECT_EQ(sink.events[4].flags, 0u);
}

TEST_F(XInputTranslatorTest, KeysDownAtTheStartCountAsHeld)
{
    translator.setKeyboard(std::make_shared<XKeyboardMap>(keymap.keymap, test::serverModifiers(keymap, false)),
                           {key("LALT")});
    translator.rawKey(key("FK05"), true, kPhysicalKeyboard, 10);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].flags, EventFlag::option | 0x20);
}

TEST_F(XInputTranslatorTest, KeysHeldAcrossANewKeymapStayHeld)
{
    translator.rawKey(key("LCTL"), true, kPhysicalKeyboard, 10);
    // The layout changes while Ctrl is down (the server's own state is not asked again: it may
    // already hold keys whose events are still on their way).
    test::Keymap french("fr");
    translator.changeKeyboard(std::make_shared<XKeyboardMap>(french.keymap, test::serverModifiers(french, true)));
    translator.rawKey(key("AD01"), true, kPhysicalKeyboard, 20);
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[1].keyCode, 12);
    EXPECT_EQ(sink.events[1].flags, EventFlag::control | 0x1);
    translator.rawKey(key("LCTL"), false, kPhysicalKeyboard, 30);
    EXPECT_EQ(sink.events.back().flags, 0u);
}

TEST_F(XInputTranslatorTest, ButtonsAreMappedAndOnlyTheExtraOnesHandedOver)
{
    // A left-handed mouse: physical 1 and 3 swapped; the rest as they are.
    translator.setButtonMap({3, 2, 1, 4, 5, 6, 7, 8, 9, 10});
    sink.swallow = [](const TapEvent& e) { return e.button == 3; };
    struct Case {
        quint32 physical;
        std::optional<qint64> tap;
    };
    const Case cases[] = {{1, std::nullopt}, {3, std::nullopt}, {4, std::nullopt}, {2, 2}, {8, 3}, {9, 4}, {10, 5}};
    for (const Case& c : cases) {
        sink.events.clear();
        translator.rawButton(c.physical, true, kPhysicalKeyboard, 100 + c.physical);
        if (!c.tap) {
            EXPECT_TRUE(sink.events.empty()) << c.physical;
            continue;
        }
        ASSERT_EQ(sink.events.size(), 1u) << c.physical;
        EXPECT_EQ(sink.events[0].type, TapEventType::otherMouseDown);
        EXPECT_EQ(sink.events[0].button, *c.tap);
    }
    // The grab's copy of button 8's press keeps the answer; the left button in a grab is passed.
    sink.events.clear();
    translator.rawButton(8, true, kPhysicalKeyboard, 500);
    EXPECT_TRUE(translator.coreButton(8, true, 500));
    EXPECT_TRUE(translator.coreButton(8, false, 600));
    EXPECT_FALSE(translator.coreButton(1, true, 550));
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[1].type, TapEventType::otherMouseUp);
}

TEST_F(XInputTranslatorTest, EveryFreshPressIsSeenTheLeftAndRightButtonsIncludedButNotTheWheel)
{
    translator.setButtonMap({1, 2, 3, 4, 5, 6, 7, 8});
    const struct {
        const char* what;
        std::function<void()> act;
        std::optional<SeenPress> seen;
    } cases[] = {
        {"left button", [&] { translator.rawButton(1, true, kPhysicalKeyboard, 10); }, SeenPress{false, 0}},
        {"right button", [&] { translator.rawButton(3, true, kPhysicalKeyboard, 20); }, SeenPress{false, 0}},
        {"a further button", [&] { translator.rawButton(8, true, kPhysicalKeyboard, 30); }, SeenPress{false, 0}},
        {"a wheel step", [&] { translator.rawButton(4, true, kPhysicalKeyboard, 40); }, std::nullopt},
        {"a button's release", [&] { translator.rawButton(1, false, kPhysicalKeyboard, 50); }, std::nullopt},
        {"Escape", [&] { translator.rawKey(key("ESC"), true, kPhysicalKeyboard, 60); }, SeenPress{true, 53}},
        {"a key's release", [&] { translator.rawKey(key("ESC"), false, kPhysicalKeyboard, 70); }, std::nullopt},
        {"a modifier", [&] { translator.rawKey(key("LFSH"), true, kPhysicalKeyboard, 80); }, std::nullopt},
        {"a key typed during a grab", [&] { translator.coreKey(key("AC01"), true, 90); }, SeenPress{true, 0}},
        {"its repeat", [&] { translator.coreKey(key("AC01"), true, 100); }, std::nullopt},
        {"the left button during a grab", [&] { translator.coreButton(1, true, 110); }, SeenPress{false, 0}},
    };
    for (const auto& c : cases) {
        sink.seenPresses.clear();
        c.act();
        if (!c.seen) {
            EXPECT_TRUE(sink.seenPresses.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(sink.seenPresses.size(), 1u) << c.what;
        EXPECT_EQ(sink.seenPresses[0].key, c.seen->key) << c.what;
        EXPECT_EQ(sink.seenPresses[0].keyCode, c.seen->keyCode) << c.what;
    }
}

} // namespace
