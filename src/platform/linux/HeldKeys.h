#pragma once

// Which keys are down, in stored key codes, and the event flags that follow from the modifier
// keys among them: a generic bit per pair (Ctrl = control, Alt = option, Shift = shift, Super =
// command) and the device bit of each physical key, which tells left from right.

#include "platform/linux/XKeyPositions.h"

#include <QtGlobal>

#include <bitset>
#include <span>

namespace vq::x11 {

struct ModifierPosition {
    quint16 code; // stored key code of the physical key
    quint64 deviceBit; // set while this key is down
    quint64 genericFlag; // set while either key of its pair is down
};

// The eight modifier keys X can report (fn never reaches X).
std::span<const ModifierPosition> modifierPositions();

// True for the keys whose presses are modifier changes rather than key presses: the eight, and
// Caps Lock (a change without a flag bit while held).
bool isModifierKey(quint16 code);

class HeldKeys {
public:
    // Every stored code, private ones included.
    static constexpr size_t kCodeSpace = size_t(kPrivateKeyBase) + 256;

    // Marks a key down or up; answers whether it was down before.
    bool set(quint16 code, bool down);
    bool isDown(quint16 code) const { return code < kCodeSpace && m_down.test(code); }
    void clear();
    // The generic and device flag bits of the modifier keys down.
    quint64 flags() const;

private:
    std::bitset<kCodeSpace> m_down;
};

} // namespace vq::x11
