#pragma once

// The stored key code of each physical key position. Shortcuts are stored with a Mac keyboard's
// virtual key codes so that a shortcut synced from the account means the same physical key on
// every machine; X names its physical positions with XKB key names ("AD01" is the first key of
// the top letter row, whatever the layout types with it), so the two meet by name.

#include <QtGlobal>

#include <optional>
#include <string_view>

namespace vq::x11 {

// Keys without a stored counterpart get a private code: this base plus their X keycode. They
// still work as shortcuts on this machine; the code means nothing on another.
inline constexpr quint16 kPrivateKeyBase = 0x8000;

// The stored code of the key at an XKB key name (its canonical name, not an alias), if any.
std::optional<quint16> storedCodeForKeyName(std::string_view name);
// The XKB key name of the position of a stored code, if that code has one.
std::optional<std::string_view> keyNameForStoredCode(quint16 code);

} // namespace vq::x11
