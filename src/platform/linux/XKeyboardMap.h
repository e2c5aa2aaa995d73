#pragma once

// One keyboard as X describes it, translated to what shortcuts need: the stored code of every X
// keycode (by physical position), the X keycode of every stored code, and the core modifier
// states a grab must name to take a key with given shortcut modifiers. Built from the keymap
// (xkbcommon) and the server's modifier mapping; immutable afterwards.

#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

struct xkb_keymap;

namespace vq::x11 {

// Core-protocol modifier bits.
namespace XMod {
inline constexpr quint16 shift = 0x1;
inline constexpr quint16 lock = 0x2;
inline constexpr quint16 control = 0x4;
inline constexpr quint16 mod1 = 0x8;
inline constexpr quint16 mod2 = 0x10;
inline constexpr quint16 mod3 = 0x20;
inline constexpr quint16 mod4 = 0x40;
inline constexpr quint16 mod5 = 0x80;
inline constexpr quint16 any = 0x8000; // grabs: any modifier state at all
} // namespace XMod

// The keycodes on each of the eight core modifiers (Shift, Lock, Control, Mod1 ... Mod5), as the
// server's modifier mapping reports them.
using ModifierMapping = std::array<std::vector<quint8>, 8>;

class XKeyboardMap {
public:
    // A keyboard without keys: every keycode is private, no stored code has a keycode.
    XKeyboardMap() = default;
    XKeyboardMap(xkb_keymap* keymap, const ModifierMapping& modifiers);

    // The stored code of an X keycode: its position's code, or a private code.
    quint16 storedCode(quint8 keycode) const { return m_stored[keycode]; }
    // The X keycode of a stored code, when this keyboard has that key.
    std::optional<quint8> keycode(quint16 stored) const;

    // The core modifier states in which exactly the generic shortcut modifiers `flags` (shift,
    // control, option, command bits) are held: each generic modifier through any non-empty set of
    // the core modifiers its keys set (left and right Alt may set different ones). Lock modifiers
    // are not included (see lockCombinations). Empty when a modifier in `flags` has no key here.
    std::vector<quint16> modifierStates(quint64 flags) const;
    // Every combination of the lock modifiers (Caps Lock, Num Lock), which must not change
    // whether a grab takes a key.
    std::vector<quint16> lockCombinations() const;
    // The keys that are not modifiers, for taking every key while a shortcut is recorded.
    const std::vector<quint8>& ordinaryKeycodes() const { return m_ordinary; }

private:
    std::array<quint16, 256> m_stored = privateCodes();
    std::array<quint8, 128> m_byStored{}; // stored codes below 128 (positions); 0 = none
    std::array<quint16, 4> m_genericBits{}; // shift, control, option, command
    quint16 m_numLock = 0;
    std::vector<quint8> m_ordinary;

    static std::array<quint16, 256> privateCodes();
};

} // namespace vq::x11
