/*
 * Checks planGrabs on a keyboard map built offline from the us layout. It takes swallow rules, the
 * map and a count of pointer buttons, and returns a set of grabs, each a device, a keycode or
 * button, and a modifier state. The first test compares whole sets, so a surplus grab fails as
 * much as a missing one. The others cover the catch-all rules and the button numbering on which
 * the pointer cases rest.
 */
#include "platform/linux/XGrabPlan.h"

#include "OfflineKeymap.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::x11;

namespace {

using Device = XGrab::Device;

TEST(XGrabPlanTest, RulesBecomeGrabsInEveryLockState)
{
    test::Keymap k("us");
    const XKeyboardMap keyboard(k.keymap, test::serverModifiers(k, false));
    const quint8 f5 = k.keycode("FK05");
    const quint8 esc = k.keycode("ESC");
    // X compares a grab's modifiers exactly, Lock and Mod2 included, so a rule with exact
    // modifiers needs one grab per combination of the two. Ctrl+Shift+F5 becomes four grabs:
    // control|shift alone, with lock, with mod2, and with both.
    const std::vector<quint16> locks{0, XMod::lock, XMod::mod2, XMod::lock | XMod::mod2};
    auto withLocks = [&](Device d, quint8 detail, quint16 state) {
        XGrabSet set;
        for (quint16 lock : locks)
            set.insert({d, detail, quint16(state | lock)});
        return set;
    };
    struct Case {
        const char* name;
        SwallowSet rules;
        XGrabSet grabs;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"F5 alone", {{SwallowRule::Kind::key, 96, 0, quint64(0)}}, withLocks(Device::keyboard, f5, 0)},
        {"Ctrl+Shift+F5",
         {{SwallowRule::Kind::key, 96, 0, EventFlag::control | EventFlag::shift}},
         withLocks(Device::keyboard, f5, XMod::control | XMod::shift)},
        {"Escape with any modifiers",
         {{SwallowRule::Kind::key, 53, 0, std::nullopt}},
         {{Device::keyboard, esc, XMod::any}}},
        {"any modifiers wins over exact ones for the same key",
         {{SwallowRule::Kind::key, 53, 0, quint64(0)}, {SwallowRule::Kind::key, 53, 0, std::nullopt}},
         {{Device::keyboard, esc, XMod::any}}},
        {"button 3 is X button 8",
         {{SwallowRule::Kind::button, 0, 3, std::nullopt}},
         {{Device::pointer, 8, XMod::any}}},
        {"middle button with Super",
         {{SwallowRule::Kind::button, 0, 2, EventFlag::command}},
         withLocks(Device::pointer, 2, XMod::mod4)},
        {"a button the pointer lacks", {{SwallowRule::Kind::button, 0, 20, std::nullopt}}, {}},
        {"a key the keyboard lacks", {{SwallowRule::Kind::key, 63, 0, quint64(0)}}, {}},
        {"left and right buttons are never extra", {{SwallowRule::Kind::button, 0, 1, std::nullopt}}, {}},
    };
    // The pointer has 12 buttons here: tap button 20 would be X button 25, so its rule yields no
    // grab.
    for (const Case& c : cases)
        EXPECT_EQ(planGrabs(c.rules, keyboard, 12), c.grabs) << c.name;
}

TEST(XGrabPlanTest, EveryKeyAndButtonWhileRecording)
{
    test::Keymap k("us");
    const XKeyboardMap keyboard(k.keymap, test::serverModifiers(k, false));
    const XGrabSet grabs = planGrabs(
        {{SwallowRule::Kind::everyKey, 0, 0, std::nullopt}, {SwallowRule::Kind::everyButton, 0, 0, std::nullopt}},
        keyboard, 10);
    size_t keys = 0;
    for (const XGrab& g : grabs) {
        EXPECT_EQ(g.modifiers, XMod::any);
        if (g.device == Device::keyboard)
            ++keys;
    }
    // The grabs form a set, so equal counts mean that no ordinary key was left out.
    EXPECT_EQ(keys, keyboard.ordinaryKeycodes().size());
    EXPECT_TRUE(grabs.count({Device::pointer, 2, XMod::any}));
    EXPECT_TRUE(grabs.count({Device::pointer, 8, XMod::any}));
    EXPECT_TRUE(grabs.count({Device::pointer, 10, XMod::any}));
    EXPECT_FALSE(grabs.count({Device::pointer, 1, XMod::any}));
    EXPECT_FALSE(grabs.count({Device::pointer, 4, XMod::any}));
    EXPECT_FALSE(grabs.count({Device::keyboard, k.keycode("RCTL"), XMod::any}));
}

TEST(XGrabPlanTest, ButtonNumbersBothWays)
{
    for (qint64 tap : {2, 3, 4, 10})
        EXPECT_EQ(tapButtonFor(*xButtonFor(tap)), tap);
    // Tap button 3 is X button 8, a step of five; 251 would become 256, which no longer fits in
    // eight bits.
    for (qint64 none : {0, 1, 251})
        EXPECT_EQ(xButtonFor(none), std::nullopt) << none;
    for (quint8 none : {1, 3, 4, 5, 6, 7})
        EXPECT_EQ(tapButtonFor(none), std::nullopt) << int(none);
}

} // namespace
