#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace vq {

// The person's current keyboard layout, as far as shortcut labels need it.
//
// Key codes are the stored codes of the shortcut model (see dictation/Shortcut.h): a Mac
// keyboard's virtual key codes, which the platform maps from its own keycodes by physical
// position, so code 12 is the first letter key of the top row ("Q" on a US layout, "A" on a
// French one) whatever the layout.
class KeyLayout {
public:
    virtual ~KeyLayout() = default;

    // The text the key types in the layout active now with no modifier held: "q" for code 12
    // under a US layout, "a" under a French one, "^" for a dead circumflex key (the character it
    // shows). Nothing when the key types no text (modifiers, function and navigation keys), when
    // its text would be a control character, for a code with no key, or when no layout is known.
    // Asked on the main thread every time a label is built, so the answer must follow a change of
    // layout (or of the active group) without a restart.
    virtual std::optional<QString> character(quint16 keyCode) const = 0;

    // The process-wide layout (makeKeyLayout() unless a test installed another).
    static KeyLayout& shared();
};

// Makes the layout of this desktop (src/platform/linux).
std::shared_ptr<KeyLayout> makeKeyLayout();

} // namespace vq
