#pragma once

#include "platform/EventSource.h"

#include <QtGlobal>

#include <array>

namespace vq {

// The stored key-code space.
//
// The stored and synced form of a shortcut uses a Mac keyboard's virtual key codes and event-flag
// bits (EventFlag, platform/EventSource.h), so a shortcut synced from the account means the same
// physical key on every machine. The platform layer maps its own keycodes to these codes by
// physical position (the key left of the space bar is always the same code), and builds the
// flag bits from the modifiers held:
//   Ctrl  = control (0x40000), left 59, right 62
//   Alt   = option  (0x80000), left 58, right 61
//   Shift = shift   (0x20000), left 56, right 60
//   Super = command (0x100000), left 55, right 54
// fn (63, 0x800000) stays in the model so a synced shortcut still shows, but no X11 client ever
// sees it. Where a PC keyboard has another key in a Mac key's place, the code stands for the PC
// key and is labelled so: 114 (Help) is Insert, 71 (keypad Clear) is Num Lock.
namespace KeyCode {
inline constexpr quint16 leftCommand = 55;
inline constexpr quint16 rightCommand = 54;
inline constexpr quint16 leftShift = 56;
inline constexpr quint16 rightShift = 60;
inline constexpr quint16 capsLock = 57;
inline constexpr quint16 leftOption = 58;
inline constexpr quint16 rightOption = 61;
inline constexpr quint16 leftControl = 59;
inline constexpr quint16 rightControl = 62;
inline constexpr quint16 function = 63;
inline constexpr quint16 escape = 53;
inline constexpr quint16 insert = 114;
inline constexpr quint16 leftArrow = 123;
inline constexpr quint16 rightArrow = 124;
inline constexpr quint16 downArrow = 125;
inline constexpr quint16 upArrow = 126;
} // namespace KeyCode

// One physical modifier key: its code, the device-dependent flag bit set while it is down, and
// the device-independent flag it belongs to (0 for fn, which no modifier flag of ours carries).
struct ModifierCode {
    quint16 code;
    quint64 deviceMask;
    quint64 flag;
};

// The nine modifier keys, in a fixed order: left and right Ctrl, Alt, Shift, Super, then fn.
inline constexpr std::array<ModifierCode, 9> kModifierCodes = {{
    {KeyCode::leftControl, 0x1, EventFlag::control},
    {KeyCode::rightControl, 0x2000, EventFlag::control},
    {KeyCode::leftOption, 0x20, EventFlag::option},
    {KeyCode::rightOption, 0x40, EventFlag::option},
    {KeyCode::leftShift, 0x2, EventFlag::shift},
    {KeyCode::rightShift, 0x4, EventFlag::shift},
    {KeyCode::leftCommand, 0x8, EventFlag::command},
    {KeyCode::rightCommand, 0x10, EventFlag::command},
    {KeyCode::function, 0x800000, 0},
}};

// The row of a modifier key code, or null.
constexpr const ModifierCode* modifierCode(quint16 code)
{
    for (const ModifierCode& m : kModifierCodes)
        if (m.code == code)
            return &m;
    return nullptr;
}

} // namespace vq
