// Synthetic keystrokes on the X display through the XTest extension.
#include "platform/KeyInjector.h"

#include "platform/KeyCodes.h"
#include "platform/linux/ChordTyping.h"
#include "platform/linux/HeldKeys.h"
#include "platform/linux/XkbKeymapCache.h"

#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon.h>

namespace vq {

namespace {

// The display's side of typing a chord, driven by x11::typeChord. prepare() has to succeed first:
// the other methods use m_view without checking it, and all of them work from the connection,
// keymap and layout group it took.
class XTestKeys final : public x11::SyntheticKeys {
public:
    vq::Result<void, KeyInjector::Error> prepare() override
    {
        m_view = m_cache.refresh();
        if (!m_view)
            return KeyInjector::Error::noDisplay;
        if (!m_view->connection->hasExtension(xcb_test_id))
            return KeyInjector::Error::unsupported;
        return {};
    }

    // No value means the keys could not be read, while an empty list means no modifier is down.
    // Caps Lock is left out even when it is held.
    std::optional<QList<quint16>> modifiersDown() override
    {
        const auto down = x11::readKeycodesDown(m_view->connection->get());
        if (!down)
            return std::nullopt;
        QList<quint16> codes;
        for (quint8 keycode : *down) {
            const quint16 code = m_view->keyboard->storedCode(keycode);
            if (x11::isModifierKey(code) && code != KeyCode::capsLock)
                codes << code;
        }
        return codes;
    }

    // Finds a key that gives the character without Shift, so one that sits only on a shifted level
    // has no answer here.
    std::optional<quint16> keyFor(char32_t character) override
    {
        const xkb_keysym_t wanted = xkb_utf32_to_keysym(character);
        if (wanted == XKB_KEY_NoSymbol)
            return std::nullopt;
        xkb_keymap* keymap = m_view->keymap;
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts(keymap);
        // The active layout first; then the others, as applications match shortcuts.
        for (xkb_layout_index_t i = 0; i < layouts; ++i) {
            // Starts at the active group and wraps round: with three layouts and group 1 the order
            // is 1, 2, 0.
            const xkb_layout_index_t layout = (m_view->group + i) % layouts;
            for (xkb_keycode_t keycode = std::max<xkb_keycode_t>(xkb_keymap_min_keycode(keymap), 8);
                 keycode <= std::min<xkb_keycode_t>(xkb_keymap_max_keycode(keymap), 255); ++keycode) {
                const xkb_keysym_t* syms = nullptr;
                const int n = xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, 0, &syms);
                // A key that gives several symbols at once is passed over, even if the wanted one
                // is among them.
                if (n == 1 && syms[0] == wanted)
                    return m_view->keyboard->storedCode(quint8(keycode));
            }
        }
        return std::nullopt;
    }

    vq::Result<void, KeyInjector::Error> send(const std::vector<Stroke>& strokes) override
    {
        xcb_connection_t* c = m_view->connection->get();
        // Every key is looked up before any is sent: strokes queued before a missing key would go
        // out with the next request and leave a modifier down.
        std::vector<quint8> keycodes;
        for (const auto& [code, down] : strokes) {
            const auto keycode = m_view->keyboard->keycode(code);
            if (!keycode)
                return KeyInjector::Error::noSuchKey;
            keycodes.push_back(*keycode);
        }
        for (size_t i = 0; i < strokes.size(); ++i)
            xcb_test_fake_input(c, strokes[i].second ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycodes[i], XCB_CURRENT_TIME,
                                m_view->connection->root(), 0, 0, 0);
        // The strokes are only queued until here; the connection is checked after the sync so that
        // a display lost while sending is reported.
        m_view->connection->sync();
        if (m_view->connection->broken())
            return KeyInjector::Error::noDisplay;
        return {};
    }

private:
    x11::XkbKeymapCache m_cache;
    std::optional<x11::XkbKeymapCache::View> m_view;
};

// Lets one chord at a time use m_keys, whose view is replaced by each prepare(). A caller that
// finds m_busy set waits on m_idle and tests m_busy again after waking, as another waiter may have
// taken the turn first. The wait lies outside the try block, so a call that ends while waiting
// does not release the turn of the chord being typed.
class XTestKeyInjector final : public KeyInjector {
public:
    QCoro::Task<vq::Result<Typed, Error>> type(Chord chord, CancelToken token) override
    {
        // One chord at a time: a second waits for the first, whose keys share the display.
        while (m_busy)
            co_await m_idle.wait(token);
        m_busy = true;
        // The previous turn's finish() has set the old event; callers arriving during this chord
        // need one that is not yet set.
        m_idle = AsyncEvent();
        try {
            auto typed = co_await x11::typeChord(m_keys, chord, token);
            finish();
            co_return typed;
        } catch (...) {
            // Without this, an exception would leave m_busy true and later calls would wait for a
            // turn that never comes.
            finish();
            throw;
        }
    }

private:
    void finish()
    {
        // Cleared before the event is set, so that a waiter finds the turn free however soon it
        // resumes.
        m_busy = false;
        m_idle.set();
    }

    XTestKeys m_keys;
    bool m_busy = false;
    AsyncEvent m_idle;
};

} // namespace

std::shared_ptr<KeyInjector> makeKeyInjector() { return std::make_shared<XTestKeyInjector>(); }

} // namespace vq
