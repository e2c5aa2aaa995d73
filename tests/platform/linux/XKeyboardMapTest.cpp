/*
 * Checks the translation between X keycodes and the stored key codes, and the modifier states
 * derived from a server's modifier mapping. Keymaps are built offline by layout name and paired
 * with a mapping, so no display takes part. The HeldKeys test then covers the other half: stored
 * codes going down and up, and the flags that result.
 */
#include "platform/linux/XKeyboardMap.h"
#include "platform/linux/HeldKeys.h"

#include "OfflineKeymap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vq::x11;
using vq::test::Keymap;
using vq::test::serverModifiers;

namespace {

TEST(XKeyboardMapTest, KeysMapToStoredCodesByPositionWhateverTheLayout)
{
    struct Case {
        const char* name;
        quint16 stored;
    };
    const Case cases[] = {
        {"AD01", 12}, {"AC01", 0}, {"AB04", 9},   {"RCTL", 62}, {"LCTL", 59}, {"RALT", 61}, {"LWIN", 55}, {"FK05", 96},
        {"ESC", 53},  {"UP", 126}, {"DOWN", 125}, {"SPCE", 49}, {"LSGT", 10}, {"KPEN", 76}, {"INS", 114},
    };
    for (const char* layout : {"us", "fr", "de"}) {
        Keymap k(layout);
        ASSERT_NE(k.keymap, nullptr) << layout;
        const XKeyboardMap map(k.keymap, serverModifiers(k, false));
        // Each key is checked both ways, so a position that two keycodes claimed, or a code that
        // led back to another key, would fail. AD01 gives 12 under us, fr and de alike, although
        // the layouts put different letters there.
        for (const Case& c : cases) {
            const quint8 keycode = k.keycode(c.name);
            EXPECT_EQ(map.storedCode(keycode), c.stored) << layout << " " << c.name;
            EXPECT_EQ(map.keycode(c.stored), std::optional<quint8>(keycode)) << layout << " " << c.name;
        }
    }
}

TEST(XKeyboardMapTest, KeysWithoutCounterpartGetPrivateCodesThatMapBack)
{
    Keymap k("us");
    const XKeyboardMap map(k.keymap, serverModifiers(k, false));
    const quint8 printScreen = k.keycode("PRSC");
    ASSERT_NE(printScreen, 0);
    // A private code is the base plus the X keycode, so the way back is a subtraction. It is valid
    // only for a keycode that has no stored position of its own, which keeps one code per key.
    EXPECT_EQ(map.storedCode(printScreen), kPrivateKeyBase + printScreen);
    EXPECT_EQ(map.keycode(kPrivateKeyBase + printScreen), std::optional<quint8>(printScreen));
    // A private code of a key that has a position, or of no key at all, has no keycode.
    EXPECT_EQ(map.keycode(kPrivateKeyBase + k.keycode("AD01")), std::nullopt);
    EXPECT_EQ(map.keycode(kPrivateKeyBase + 3), std::nullopt);
    EXPECT_EQ(map.keycode(63), std::nullopt); // fn: X never has it
    // Without a keymap every keycode is private and nothing maps back.
    const XKeyboardMap none;
    EXPECT_EQ(none.storedCode(24), kPrivateKeyBase + 24);
    EXPECT_EQ(none.keycode(12), std::nullopt);
}

TEST(XKeyboardMapTest, ModifierStatesNameEveryWayToHoldTheShortcutModifiers)
{
    Keymap k("us");
    using namespace XMod;
    struct Case {
        bool level3;
        quint64 flags;
        std::vector<quint16> states;
    };
    const Case cases[] = {
        {false, 0, {0}},
        {false, 0x40000, {control}},
        {false, 0x40000 | 0x20000, {control | shift}},
        {false, 0x80000, {mod1}},
        {false, 0x100000, {mod4}},
        // Right Alt as AltGr sets Mod5: Alt is then held through Mod1, Mod5 or both.
        {true, 0x80000, {mod1 | mod5, mod1, mod5}},
        {true, 0x80000 | 0x40000, {control | mod1 | mod5, control | mod1, control | mod5}},
    };
    for (const Case& c : cases) {
        const XKeyboardMap map(k.keymap, serverModifiers(k, c.level3));
        // The order of the states is not part of the contract, so both lists are sorted before
        // they are compared.
        auto states = map.modifierStates(c.flags);
        auto expected = c.states;
        std::sort(states.begin(), states.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(states, expected) << std::hex << c.flags << " level3 " << c.level3;
    }
    // No key sets a modifier that a shortcut needs: no state can hold it.
    ModifierMapping noSuper = serverModifiers(k, false);
    // X lists the modifiers as Shift, Lock, Control, Mod1 to Mod5, so index 6 is the Mod4 row, the
    // one behind flag 0x100000. The empty result differs from {0}, which is the answer when no
    // modifier is asked for.
    noSuper[6].clear();
    EXPECT_TRUE(XKeyboardMap(k.keymap, noSuper).modifierStates(0x100000).empty());
}

TEST(XKeyboardMapTest, LocksAndOrdinaryKeys)
{
    Keymap k("us");
    const XKeyboardMap map(k.keymap, serverModifiers(k, false));
    auto locks = map.lockCombinations();
    std::sort(locks.begin(), locks.end());
    EXPECT_EQ(locks, (std::vector<quint16>{0, XMod::lock, XMod::mod2, XMod::lock | XMod::mod2}));

    const auto& ordinary = map.ordinaryKeycodes();
    auto has = [&](const char* name) {
        return std::find(ordinary.begin(), ordinary.end(), k.keycode(name)) != ordinary.end();
    };
    // PRSC counts as ordinary although its stored code is a private one.
    for (const char* key : {"AD01", "FK05", "ESC", "SPCE", "UP", "KPEN", "PRSC"})
        EXPECT_TRUE(has(key)) << key;
    for (const char* key : {"LCTL", "RCTL", "LFSH", "CAPS", "RALT", "LWIN", "NMLK", "LVL3"})
        EXPECT_FALSE(has(key)) << key;
}

TEST(HeldKeysTest, FlagsCarryTheGenericAndDeviceBitsOfHeldModifiers)
{
    HeldKeys held;
    EXPECT_EQ(held.flags(), 0u);
    // The return value tells whether the key was already down before the call, so a first press
    // gives false and a second press gives true.
    EXPECT_FALSE(held.set(62, true));
    EXPECT_EQ(held.flags(), 0x40000u | 0x2000u);
    EXPECT_TRUE(held.set(62, true)); // already down
    held.set(59, true);
    held.set(61, true);
    held.set(12, true); // a letter adds nothing
    held.set(57, true); // Caps Lock sets no bit while held
    // Key 62 gives 0x40000 and 0x2000, key 59 the same generic bit and 0x1, key 61 gives 0x80000
    // and 0x40.
    EXPECT_EQ(held.flags(), 0x40000u | 0x2000u | 0x1u | 0x80000u | 0x40u);
    held.set(62, false);
    // Releasing 62 drops only its own bit 0x2000. The generic 0x40000 stays because 59 still holds
    // it, so a release must not simply clear both bits.
    EXPECT_EQ(held.flags(), 0x40000u | 0x1u | 0x80000u | 0x40u);
    EXPECT_TRUE(held.isDown(12));
    // 255 is the highest keycode eight bits can hold, so this is the upper end of the codes that
    // HeldKeys has to keep track of.
    EXPECT_FALSE(held.set(kPrivateKeyBase + 255, true));
    EXPECT_TRUE(held.isDown(kPrivateKeyBase + 255));
    held.clear();
    EXPECT_EQ(held.flags(), 0u);
    EXPECT_FALSE(held.isDown(12));
}

} // namespace
