/*
 * Turns the keymap and the modifier mapping into lookup tables once, in the constructor, and
 * answers every later question from those tables without touching xkbcommon again. One pass over
 * the keycodes fills both directions of the code translation, the core bits behind each shortcut
 * modifier, the Num Lock bit and the list of ordinary keys. The modifier queries then expand those
 * bits into lists of complete states.
 */
#include "platform/linux/XKeyboardMap.h"

#include "platform/linux/HeldKeys.h"
#include "platform/linux/XKeyPositions.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <string_view>

namespace vq::x11 {

namespace {

// Shares its index with m_genericBits, so both must keep one order. The constructor uses
// genericIndex's answer as an index directly, so a modifier position's flag has to be one of these
// four.
constexpr quint64 kGenericFlags[4] = {0x20000, 0x40000, 0x80000, 0x100000};

int genericIndex(quint64 flag)
{
    for (int i = 0; i < 4; ++i)
        if (kGenericFlags[i] == flag)
            return i;
    return -1;
}

// Every non-empty subset of the bits of `bits`.
std::vector<quint16> nonEmptySubsets(quint16 bits)
{
    std::vector<quint16> subsets;
    // Subtracting one and masking steps to the next smaller subset: 0x48 gives 0x48, 0x40, 0x08
    // and stops at 0. No bits give an empty list.
    for (quint16 s = bits; s != 0; s = quint16((s - 1) & bits))
        subsets.push_back(s);
    return subsets;
}

bool hasKeysym(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_keysym_t wanted)
{
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_keysym_t* syms = nullptr;
        // Level 0 is the symbol without Shift; a symbol found only on a higher level does not
        // count.
        const int n = xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, 0, &syms);
        for (int i = 0; i < n; ++i)
            if (syms[i] == wanted)
                return true;
    }
    return false;
}

} // namespace

std::array<quint16, 256> XKeyboardMap::privateCodes()
{
    std::array<quint16, 256> codes{};
    for (int k = 0; k < 256; ++k)
        codes[size_t(k)] = quint16(kPrivateKeyBase + k);
    return codes;
}

XKeyboardMap::XKeyboardMap(xkb_keymap* keymap, const ModifierMapping& modifiers)
{
    // The core modifiers each keycode sets.
    std::array<quint16, 256> modifierBits{};
    for (int m = 0; m < 8; ++m)
        for (quint8 keycode : modifiers[size_t(m)])
            if (keycode != 0)
                modifierBits[keycode] |= quint16(1u << m);

    // The clamp keeps each keycode within a quint8 and the 256-entry tables.
    const xkb_keycode_t min = std::max<xkb_keycode_t>(xkb_keymap_min_keycode(keymap), 8);
    const xkb_keycode_t max = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(keymap), 255);
    for (xkb_keycode_t keycode = min; keycode <= max; ++keycode) {
        const char* name = xkb_keymap_key_get_name(keymap, keycode);
        if (!name)
            continue;
        if (const auto code = storedCodeForKeyName(std::string_view(name))) {
            m_stored[keycode] = *code;
            // 0 marks a free slot, which works because keycodes start at 8. Should two keycodes
            // share a code, the lower one keeps it.
            if (*code < m_byStored.size() && m_byStored[*code] == 0)
                m_byStored[*code] = quint8(keycode);
        }
        const quint16 stored = m_stored[keycode];
        for (const ModifierPosition& m : modifierPositions())
            if (m.code == stored)
                m_genericBits[size_t(genericIndex(m.genericFlag))] |= modifierBits[keycode];
        if (hasKeysym(keymap, keycode, XKB_KEY_Num_Lock))
            m_numLock |= modifierBits[keycode];
        const bool typesSomething = xkb_keymap_num_layouts_for_key(keymap, keycode) > 0;
        if (typesSomething && !isModifierKey(stored) && modifierBits[keycode] == 0)
            m_ordinary.push_back(quint8(keycode));
    }
    // Num Lock's modifier is a lock, not a shortcut modifier, even where a keymap puts it on one.
    for (quint16& bits : m_genericBits)
        bits &= quint16(~(m_numLock | XMod::lock));
}

std::optional<quint8> XKeyboardMap::keycode(quint16 stored) const
{
    if (stored < m_byStored.size()) {
        if (m_byStored[stored] != 0)
            return m_byStored[stored];
        return std::nullopt;
    }
    // A private code counts only while its key has no position code: if keycode 38 is AC01, its
    // stored code is 0 and 0x8026 finds nothing.
    if (stored >= kPrivateKeyBase && stored < kPrivateKeyBase + 256) {
        const quint8 keycode = quint8(stored - kPrivateKeyBase);
        if (keycode >= 8 && m_stored[keycode] == stored)
            return keycode;
    }
    return std::nullopt;
}

// With Shift on 0x1 and Option on 0x48, asking for both grows {0} to {0x1}, then to {0x49, 0x41,
// 0x09}. No flags at all give the single state 0, unlike the empty list for a missing modifier.
std::vector<quint16> XKeyboardMap::modifierStates(quint64 flags) const
{
    std::vector<quint16> states{0};
    for (int i = 0; i < 4; ++i) {
        if (!(flags & kGenericFlags[i]))
            continue;
        const std::vector<quint16> choices = nonEmptySubsets(m_genericBits[size_t(i)]);
        if (choices.empty())
            return {};
        std::vector<quint16> next;
        for (quint16 state : states)
            for (quint16 choice : choices)
                next.push_back(state | choice);
        states = std::move(next);
    }
    return states;
}

std::vector<quint16> XKeyboardMap::lockCombinations() const
{
    std::vector<quint16> combinations{0};
    for (quint16 lock : {XMod::lock, m_numLock}) {
        if (lock == 0)
            continue;
        // The size is taken before appending, so the loop covers only the earlier entries. With
        // Num Lock on 0x10 the result is 0, 0x2, 0x10, 0x12.
        const size_t n = combinations.size();
        for (size_t i = 0; i < n; ++i)
            combinations.push_back(combinations[i] | lock);
    }
    return combinations;
}

} // namespace vq::x11
