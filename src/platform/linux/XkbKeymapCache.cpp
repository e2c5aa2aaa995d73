/*
 * Keeps one compiled keymap of the core keyboard and reports it together with the active layout
 * group. refresh() drives the rest: it gets the connection, runs setUp() if that connection is
 * new, asks for the group, drains the waiting events and calls load() when one of them announced a
 * change or no keymap is held. Failures drop what is cached, so a later refresh() starts again
 * from the missing step. The two read functions need only a connection, and load() uses one of
 * them.
 */
#include "platform/linux/XkbKeymapCache.h"

#include "platform/linux/XcbXkb.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace vq::x11 {

std::optional<std::vector<quint8>> readKeycodesDown(xcb_connection_t* c)
{
    Owned<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr));
    if (!keymap)
        return std::nullopt;
    std::vector<quint8> down;
    // X keycodes start at 8. The reply holds one bit for each keycode: 38 is bit 6 of byte 4.
    for (int keycode = 8; keycode < 256; ++keycode)
        if (keymap->keys[keycode / 8] & (1u << (keycode % 8)))
            down.push_back(quint8(keycode));
    return down;
}

std::optional<ModifierMapping> readModifierMapping(xcb_connection_t* c)
{
    Owned<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!reply)
        return std::nullopt;
    ModifierMapping mapping;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    // The reply is a flat table with one row for each of the eight modifiers. With four keycodes
    // in a row, index 9 is the second key of modifier 2. Zero marks an unused slot.
    for (int m = 0; m < 8; ++m)
        for (int i = 0; i < perModifier; ++i)
            if (keycodes[m * perModifier + i] != 0)
                mapping[size_t(m)].push_back(keycodes[m * perModifier + i]);
    return mapping;
}

XkbKeymapCache::XkbKeymapCache() : m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) { }

XkbKeymapCache::~XkbKeymapCache()
{
    forget();
    if (m_context)
        xkb_context_unref(m_context);
}

void XkbKeymapCache::forget()
{
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    m_keymap = nullptr;
    m_keyboard.reset();
}

bool XkbKeymapCache::setUp(XConnection& x)
{
    xcb_connection_t* c = x.get();
    forget();
    // Set again only after the steps below succeed, so a failed setup is repeated at the next
    // refresh().
    m_prepared = nullptr;
    if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &m_eventBase, nullptr))
        return false;
    m_deviceId = xkb_x11_get_core_keyboard_device_id(c);
    if (m_deviceId < 0)
        return false;
    // Be told of every new keymap, so the cached one is never stale.
    const quint16 wanted = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    xcb_xkb_select_events(c, quint16(m_deviceId), wanted, 0, wanted, 0xff, 0xff, nullptr);
    m_prepared = &x;
    // refresh() compares this number to notice that the connection was replaced and needs its own
    // setup.
    m_preparedGeneration = m_connection.generation();
    return true;
}

bool XkbKeymapCache::load()
{
    xcb_connection_t* c = m_prepared->get();
    forget();
    const std::optional<ModifierMapping> modifiers = readModifierMapping(c);
    m_keymap = xkb_x11_keymap_new_from_device(m_context, c, m_deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The keyboard map needs both parts. Dropping a half-loaded result leaves m_keymap null, which
    // makes the next refresh() load again.
    if (!m_keymap || !modifiers) {
        forget();
        return false;
    }
    m_keyboard = std::make_unique<XKeyboardMap>(m_keymap, *modifiers);
    return true;
}

std::optional<XkbKeymapCache::View> XkbKeymapCache::refresh()
{
    if (!m_context)
        return std::nullopt;
    XConnection* x = m_connection.get();
    if (!x) {
        forget();
        m_prepared = nullptr;
        return std::nullopt;
    }
    if ((!m_prepared || m_connection.generation() != m_preparedGeneration) && !setUp(*x))
        return std::nullopt;
    xcb_connection_t* c = x->get();
    // The round trip for the active group also brings in every keymap notice sent before it.
    Owned<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(c, xcb_xkb_get_state(c, quint16(m_deviceId)), nullptr));
    // No reply is taken as a lost connection. m_prepared is cleared with it, since it points to
    // the connection being reset.
    if (!state) {
        m_connection.reset();
        m_prepared = nullptr;
        forget();
        return std::nullopt;
    }
    bool changed = false;
    // Polling does not block. The queue is emptied before any reload, so several notices cost one
    // load().
    while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
        // The top bit only marks events sent by another client, so it is masked off.
        const quint8 type = event->response_type & 0x7f;
        // XKB events share a single type number, the event base. Type 0 is an X error, so a base
        // still at zero must not match.
        if (type == XCB_MAPPING_NOTIFY || (m_eventBase && type == m_eventBase))
            changed = true;
    }
    if ((changed || !m_keymap) && !load())
        return std::nullopt;
    return View{x, m_keymap, m_keyboard.get(), state->group};
}

} // namespace vq::x11
