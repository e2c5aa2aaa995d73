/*
 * Answers which character a stored key code types in the layout active now. character() first
 * calls prepare(), which connects, sets up XKB, refreshes the cached keymap if needed and returns
 * the active group. It then turns the stored code into an X keycode and lets a short-lived
 * xkbcommon state type that key. The connection, the prepared mark and the keymap belong together,
 * and dropConnection() clears all three so that the next question starts afresh.
 */
#include "platform/linux/XkbLayoutReader.h"

#include "platform/linux/XKeyPositions.h"

#include "platform/linux/XcbXkb.h"
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <string>

namespace vq::x11 {

namespace {

// Dead keys type nothing themselves; a label shows the accent they stand for.
struct DeadKey {
    xkb_keysym_t keysym;
    char16_t shown;
};
constexpr DeadKey kDeadKeys[] = {
    {XKB_KEY_dead_grave, u'`'},        {XKB_KEY_dead_acute, u'\u00B4'},
    {XKB_KEY_dead_circumflex, u'^'},   {XKB_KEY_dead_tilde, u'~'},
    {XKB_KEY_dead_macron, u'\u00AF'},  {XKB_KEY_dead_breve, u'\u02D8'},
    {XKB_KEY_dead_abovedot, u'\u02D9'}, {XKB_KEY_dead_diaeresis, u'\u00A8'},
    {XKB_KEY_dead_abovering, u'\u02DA'}, {XKB_KEY_dead_doubleacute, u'\u02DD'},
    {XKB_KEY_dead_caron, u'\u02C7'},   {XKB_KEY_dead_cedilla, u'\u00B8'},
    {XKB_KEY_dead_ogonek, u'\u02DB'},
};

// Nothing for a keysym outside the table, which character() passes on as a key without text.
std::optional<QString> deadKeyText(xkb_keysym_t keysym)
{
    for (const DeadKey& d : kDeadKeys)
        if (d.keysym == keysym)
            return QString(QChar(d.shown));
    return std::nullopt;
}

// A single control character anywhere in the text is enough; empty text gives false.
bool isControlText(const QString& text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

XkbLayoutReader::XkbLayoutReader() : m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

XkbLayoutReader::~XkbLayoutReader()
{
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    if (m_context)
        xkb_context_unref(m_context);
}

void XkbLayoutReader::dropConnection()
{
    m_connection.reset();
    // With the mark cleared, the next prepare() sets XKB up again and selects its events on the
    // new connection.
    m_prepared = nullptr;
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    m_keymap = nullptr;
}

bool XkbLayoutReader::loadKeymap()
{
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    // On failure this stores null over the released keymap, so no dangling pointer stays behind
    // and the next prepare() tries again.
    m_keymap = xkb_x11_keymap_new_from_device(m_context, m_prepared->get(), m_deviceId,
                                              XKB_KEYMAP_COMPILE_NO_FLAGS);
    return m_keymap != nullptr;
}

std::optional<quint32> XkbLayoutReader::prepare()
{
    if (!m_context)
        return std::nullopt;
    XConnection* x = m_connection.get();
    if (!x) {
        dropConnection();
        return std::nullopt;
    }
    xcb_connection_t* c = x->get();
    // The keymap and device id came from the earlier connection, so both are fetched anew.
    // m_prepared is set last: an early return leaves it null, and setup is repeated at the next
    // question.
    if (x != m_prepared) {
        if (m_keymap)
            xkb_keymap_unref(m_keymap);
        m_keymap = nullptr;
        m_prepared = nullptr;
        if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr,
                                         &m_xkbEventBase, nullptr))
            return std::nullopt;
        m_deviceId = xkb_x11_get_core_keyboard_device_id(c);
        if (m_deviceId < 0)
            return std::nullopt;
        // Be told of every new keymap, so the cached one is never stale.
        const quint16 wanted = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
        xcb_xkb_select_events(c, quint16(m_deviceId), wanted, 0, wanted, 0xff, 0xff, nullptr);
        m_prepared = x;
    }
    // The round trip for the active group also brings in every keymap notice sent before it.
    Owned<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(c, xcb_xkb_get_state(c, quint16(m_deviceId)), nullptr));
    // A missing reply counts as a lost connection.
    if (!state) {
        dropConnection();
        return std::nullopt;
    }
    bool changed = false;
    // The events are read after the reply above, when earlier notices have already arrived.
    // Draining them all first means at most one reload for each question.
    while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
        const quint8 type = event->response_type & 0x7f;
        // The event base is the one type shared by all XKB events; the test for zero keeps X
        // errors, whose type is 0, from matching.
        if (type == XCB_MAPPING_NOTIFY || (m_xkbEventBase && type == m_xkbEventBase))
            changed = true;
    }
    if ((changed || !m_keymap) && !loadKeymap())
        return std::nullopt;
    return state->group;
}

std::optional<QString> XkbLayoutReader::character(quint16 storedCode)
{
    const std::optional<quint32> group = prepare();
    if (!group)
        return std::nullopt;
    xkb_keycode_t keycode = XKB_KEYCODE_INVALID;
    // A code with a key name is looked up by that name, so it does not depend on how the server
    // numbers its keys. Other codes in the private range carry the keycode itself: kPrivateKeyBase
    // + 200 means keycode 200.
    if (const auto name = keyNameForStoredCode(storedCode))
        keycode = xkb_keymap_key_by_name(m_keymap, std::string(*name).c_str());
    else if (storedCode >= kPrivateKeyBase && storedCode < kPrivateKeyBase + 256)
        keycode = storedCode - kPrivateKeyBase;
    // The name lookup gives the invalid keycode when the keymap lacks the key. Asking for the
    // key's name also rules out private codes whose keycode the keymap does not define.
    if (keycode == XKB_KEYCODE_INVALID || !xkb_keymap_key_get_name(m_keymap, keycode))
        return std::nullopt;

    xkb_state* state = xkb_state_new(m_keymap);
    if (!state)
        return std::nullopt;
    // No modifiers are set, and the group goes in as the locked layout; without this call the
    // first layout would answer.
    xkb_state_update_mask(state, 0, 0, 0, 0, 0, *group);
    char utf8[16] = {};
    // The text is cut to fit the buffer and always ends in a zero byte.
    xkb_state_key_get_utf8(state, keycode, utf8, sizeof utf8);
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state, keycode);
    xkb_state_unref(state);

    QString text = QString::fromUtf8(utf8);
    // Dead keys land here, as do keys such as Shift or the arrows, which have no text.
    if (text.isEmpty()) {
        if (auto dead = deadKeyText(keysym))
            return dead;
        return std::nullopt;
    }
    if (isControlText(text))
        return std::nullopt;
    return text;
}

} // namespace vq::x11
