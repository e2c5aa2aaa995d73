#pragma once

// The passive grabs that let the event tap swallow what its swallow set names. X cannot take an
// event back once an application has it, so the keys and buttons the core may swallow are
// grabbed in advance: a grab that activates freezes its device until the core has answered for
// the event, which is then either kept (swallowed) or replayed to the application it was meant
// for. A grab may therefore take a little more than the core swallows, never less.

#include "platform/EventSource.h"
#include "platform/linux/XKeyboardMap.h"

#include <QtGlobal>

#include <compare>
#include <optional>
#include <set>

namespace vq::x11 {

struct XGrab {
    enum class Device : quint8 {
        keyboard,
        pointer
    };
    Device device = Device::keyboard;
    quint8 detail = 0; // X keycode or X button
    quint16 modifiers = 0; // the core modifier state it takes, or XMod::any

    auto operator<=>(const XGrab&) const = default;
};
using XGrabSet = std::set<XGrab>;

// The X button of an extra button of the tap (2 the middle, 3 and up the further ones: X 8, 9...),
// and back. X buttons 1 and 3 (left, right) and 4 to 7 (the wheels) have no tap button.
std::optional<quint8> xButtonFor(qint64 tapButton);
std::optional<qint64> tapButtonFor(quint8 xButton);
// X buttons 4 to 7: the wheels' steps, not presses.
inline bool isWheelButton(quint8 xButton) { return xButton >= 4 && xButton <= 7; }

// The grabs for `rules` on `keyboard`, whose pointer has `buttonCount` buttons. A key or button
// grabbed for any modifiers is grabbed only that way; exact modifiers are grabbed in every lock
// state (Caps Lock, Num Lock). Rules for keys or modifiers this keyboard lacks take nothing.
XGrabSet planGrabs(const SwallowSet& rules, const XKeyboardMap& keyboard, int buttonCount);

} // namespace vq::x11
