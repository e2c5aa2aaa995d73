#pragma once

// Keymaps compiled from the system's XKB data, without a display: what an X server with that
// layout would hold.

#include "platform/linux/XKeyboardMap.h"

#include <xkbcommon/xkbcommon.h>

namespace vq::test {

// A keymap compiled from the system's XKB data, as a server with that layout would hold it.
struct Keymap {
    explicit Keymap(const char* layout, const char* variant = "")
    {
        const xkb_rule_names names{"evdev", "pc105", layout, variant, ""};
        keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    ~Keymap()
    {
        xkb_keymap_unref(keymap);
        xkb_context_unref(context);
    }
    quint8 keycode(const char* name) const { return quint8(xkb_keymap_key_by_name(keymap, name)); }

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = nullptr;
};

// The modifier mapping an X server derives from the evdev keymap (xmodmap -pm): Shift, Lock,
// Control, Mod1 (Alt), Mod2 (Num Lock), Mod3, Mod4 (Super), Mod5 (level-3 shift).
inline x11::ModifierMapping serverModifiers(const Keymap& k, bool rightAltIsLevel3)
{
    x11::ModifierMapping m;
    m[0] = {k.keycode("LFSH"), k.keycode("RTSH")};
    m[1] = {k.keycode("CAPS")};
    m[2] = {k.keycode("LCTL"), k.keycode("RCTL")};
    m[3] = {k.keycode("LALT"), k.keycode("META")};
    (rightAltIsLevel3 ? m[7] : m[3]).push_back(k.keycode("RALT"));
    m[4] = {k.keycode("NMLK")};
    m[6] = {k.keycode("LWIN"), k.keycode("RWIN"), k.keycode("SUPR"), k.keycode("HYPR")};
    m[7].push_back(k.keycode("LVL3"));
    return m;
}

} // namespace vq::test
