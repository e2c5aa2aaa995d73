#pragma once

// The characters keys type in the keyboard layout active now, read from the X server's keymap
// (xkbcommon). Keys are named by stored key code, so the key at the Q position of a US keyboard
// types "q" under a US layout and "a" under a French one. The keymap is fetched once and again
// whenever the server announces a new one; each question also reads the active group, so a
// layout switch shows in the next answer. Not thread-safe: one owner thread.

#include "platform/linux/XConnection.h"

#include <QString>
#include <QtGlobal>

#include <optional>

struct xkb_context;
struct xkb_keymap;

namespace vq::x11 {

class XkbLayoutReader {
public:
    XkbLayoutReader();
    ~XkbLayoutReader();

    XkbLayoutReader(const XkbLayoutReader&) = delete;
    XkbLayoutReader& operator=(const XkbLayoutReader&) = delete;

    // What the key types with no modifier held in the active layout: "q", "é", "^" for a dead
    // circumflex. Nothing for keys that type no text or a control character, for codes with no
    // key, and when no display or keymap is at hand.
    std::optional<QString> character(quint16 storedCode);

private:
    // Connects, sets up XKB and loads the keymap when needed; answers the active group.
    std::optional<quint32> prepare();
    bool loadKeymap();
    void dropConnection();

    LazyConnection m_connection;
    XConnection* m_prepared = nullptr; // the connection XKB was set up on
    qint32 m_deviceId = -1;
    quint8 m_xkbEventBase = 0;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
};

} // namespace vq::x11
