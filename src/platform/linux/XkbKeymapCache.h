#pragma once

// The keyboard of the X display as a client of its own sees it: the keymap (xkbcommon), fetched
// once and again whenever the server announces a new one, and the active layout group, read
// afresh at each refresh. Not thread-safe: one owner at a time.

#include "platform/linux/XConnection.h"
#include "platform/linux/XKeyboardMap.h"

#include <QtGlobal>

#include <memory>
#include <optional>

struct xkb_context;
struct xkb_keymap;

namespace vq::x11 {

class XkbKeymapCache {
public:
    struct View {
        XConnection* connection;
        xkb_keymap* keymap; // valid until the next refresh()
        const XKeyboardMap* keyboard; // likewise
        quint32 group; // the active layout
    };

    XkbKeymapCache();
    ~XkbKeymapCache();
    XkbKeymapCache(const XkbKeymapCache&) = delete;
    XkbKeymapCache& operator=(const XkbKeymapCache&) = delete;

    // Reads the active group and, when the server announced a new keymap since (or none is
    // loaded yet), the keymap. Nothing when the display cannot be reached.
    std::optional<View> refresh();

private:
    bool setUp(XConnection& x);
    bool load();
    void forget();

    LazyConnection m_connection;
    XConnection* m_prepared = nullptr; // the connection XKB was set up on
    quint64 m_preparedGeneration = 0; // ... and its generation
    qint32 m_deviceId = -1;
    quint8 m_eventBase = 0;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    std::unique_ptr<XKeyboardMap> m_keyboard;
};

// The keycodes down now, from the server's keymap.
std::optional<std::vector<quint8>> readKeycodesDown(xcb_connection_t* c);
// The server's modifier mapping.
std::optional<ModifierMapping> readModifierMapping(xcb_connection_t* c);

} // namespace vq::x11
