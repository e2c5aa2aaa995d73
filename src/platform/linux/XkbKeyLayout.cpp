// The characters keys type in the keyboard layout active on the X display.
#include "platform/KeyLayout.h"

#include "platform/linux/XKeyPositions.h"
#include "platform/linux/XkbKeymapCache.h"

#include <xkbcommon/xkbcommon.h>

#include <mutex>

namespace vq {

namespace {

// Dead keys type nothing themselves; a label shows the accent they stand for.
struct DeadKey {
    xkb_keysym_t keysym;
    char16_t shown;
};
constexpr DeadKey kDeadKeys[] = {
    {XKB_KEY_dead_grave, u'`'},          {XKB_KEY_dead_acute, u'\u00B4'},
    {XKB_KEY_dead_circumflex, u'^'},     {XKB_KEY_dead_tilde, u'~'},
    {XKB_KEY_dead_macron, u'\u00AF'},    {XKB_KEY_dead_breve, u'\u02D8'},
    {XKB_KEY_dead_abovedot, u'\u02D9'},  {XKB_KEY_dead_diaeresis, u'\u00A8'},
    {XKB_KEY_dead_abovering, u'\u02DA'}, {XKB_KEY_dead_doubleacute, u'\u02DD'},
    {XKB_KEY_dead_caron, u'\u02C7'},     {XKB_KEY_dead_cedilla, u'\u00B8'},
    {XKB_KEY_dead_ogonek, u'\u02DB'},
};

bool isControlText(const QString& text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

class XkbKeyLayout final : public KeyLayout {
public:
    std::optional<QString> character(quint16 keyCode) const override
    {
        // Held to the end, because the view's keymap and keyboard last only until the next
        // refresh(), which a call on another thread could trigger.
        std::lock_guard lock(m_mutex);
        const auto view = m_cache.refresh();
        if (!view)
            return std::nullopt;
        // No keycode means the keyboard has no key for this code.
        const auto keycode = view->keyboard->keycode(keyCode);
        if (!keycode)
            return std::nullopt;

        xkb_state* state = xkb_state_new(view->keymap);
        if (!state)
            return std::nullopt;
        // A new state starts in the first layout. The last argument locks the active group
        // instead, and the zeros leave all modifiers up, so the unshifted character is read.
        xkb_state_update_mask(state, 0, 0, 0, 0, 0, view->group);
        char utf8[16] = {};
        xkb_state_key_get_utf8(state, *keycode, utf8, sizeof utf8);
        // Taken before the state is released; it is needed when the key gives no text, to look it
        // up among the dead keys.
        const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state, *keycode);
        xkb_state_unref(state);

        const QString text = QString::fromUtf8(utf8);
        if (text.isEmpty()) {
            for (const DeadKey& d : kDeadKeys)
                if (d.keysym == keysym)
                    return QString(QChar(d.shown));
            return std::nullopt;
        }
        // Return, Tab and Escape produce text too, but as control characters such as U+000D, which
        // cannot serve as a label.
        if (isControlText(text))
            return std::nullopt;
        return text;
    }

private:
    // Both members are mutable because character() is const, yet it locks and may reload the
    // keymap.
    mutable std::mutex m_mutex;
    mutable x11::XkbKeymapCache m_cache;
};

} // namespace

std::shared_ptr<KeyLayout> makeKeyLayout() { return std::make_shared<XkbKeyLayout>(); }

} // namespace vq
