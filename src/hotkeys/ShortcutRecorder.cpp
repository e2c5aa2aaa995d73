/*
 * Feeds tap events through a small state machine until one yields a finished outcome. Keys finish
 * on the press, while modifiers and mouse buttons wait for a release, since until then they may
 * still become part of a larger chord. Held modifiers and the pending button are never cleared, so
 * each capture needs a fresh recorder.
 */
#include "hotkeys/ShortcutRecorder.h"

#include "core/Localized.h"
#include "platform/KeyCodes.h"

namespace vq {

SwallowSet ShortcutRecorder::swallowSet()
{
    using Kind = SwallowRule::Kind;
    return {{Kind::everyKey, 0, 0, std::nullopt}, {Kind::everyButton, 0, 0, std::nullopt}};
}

ShortcutRecorder::Step ShortcutRecorder::record(const TapEvent& e)
{
    using Type = TapEventType;
    const quint64 mods = e.flags & EventFlag::shortcutModifiers;
    const auto finish = [](std::optional<Shortcut> s, bool swallow) {
        return Step{swallow, Outcome{Outcome::Kind::finished, std::move(s), {}}};
    };
    switch (e.type) {
    case Type::keyDown:
        // Repeats are swallowed but not recorded, so a key already held when the capture starts
        // does not become the shortcut.
        if (e.autorepeat)
            break;
        if (e.keyCode == KeyCode::escape)
            return finish(std::nullopt, true);
        if (!m_pendingButton)
            return finish(Shortcut::key(e.keyCode, mods), true);
        return finish(Shortcut::mouseChord(*m_pendingButton, e.keyCode, mods), true);
    case Type::keyUp: break;
    case Type::flagsChanged: {
        // Modifier changes always pass: the desktop must see the keys come up again.
        if (e.keyCode == KeyCode::capsLock)
            return {false,
                    Outcome{Outcome::Kind::rejected, std::nullopt, localized("dictation.shortcut.capsLockRejected")}};
        const ModifierKey* key = ModifierKey::find(e.keyCode);
        if (!key)
            return {false, std::nullopt};
        // The event is the same for press and release; the key's own device bit tells which, and
        // also tells left from right.
        if (e.flags & key->deviceMask) {
            if (!m_heldModifiers.contains(e.keyCode))
                m_heldModifiers.append(e.keyCode);
            return {false, std::nullopt};
        }
        // The first release ends the chord with every key pressed so far: 61 down, 58 down, either
        // up gives {61, 58}. A release with nothing collected belongs to a key held from before
        // and is ignored.
        if (!m_heldModifiers.isEmpty())
            return finish(Shortcut::modifiers(m_heldModifiers), false);
        return {false, std::nullopt};
    }
    case Type::otherMouseDown:
        m_pendingButton = e.button;
        // Modifiers count as they are at the press; one added while the button is down does not
        // change a chord without a key.
        m_pendingButtonFlags = mods;
        break;
    case Type::otherMouseUp:
        if (!m_pendingButton || e.button != *m_pendingButton)
            break;
        if (m_pendingButtonFlags == 0)
            return finish(Shortcut::mouseButton(e.button), true);
        return finish(Shortcut::mouseChord(e.button, std::nullopt, m_pendingButtonFlags), true);
    }
    return {true, std::nullopt};
}

} // namespace vq
