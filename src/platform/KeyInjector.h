#pragma once

// Our own keystrokes, typed into whatever application has the focus: the paste chord (Ctrl+V,
// or a terminal's own: Ctrl+Shift+V, Shift+Insert) and its like. The Linux form types through
// XTest.
//
// A synthetic key combines with the modifiers the person still holds (Alt still down turns
// Ctrl+V into Ctrl+Alt+V), so before a chord the injector waits briefly for them to be released
// and otherwise releases them itself. Its keystrokes are marked as ours (InjectionWindow) so that
// the event tap ignores them: a paste never triggers a gesture.

#include "core/Result.h"
#include "core/Task.h"

#include <QList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace vq {

class KeyInjector {
public:
    enum class Error {
        noDisplay, // no display to type into
        unsupported, // the display cannot take synthetic keys
        noSuchKey, // no key of the keyboard types the chord's character
    };

    // The modifiers of a chord.
    enum Modifier : quint8 {
        shift = 0x1,
        control = 0x2,
        alt = 0x4,
        super = 0x8
    };

    // A key named by the character it types (looked up in the active layout first, so Ctrl+V is
    // the key that types "v" wherever the layout has it), held with modifiers. A key that types
    // no character (Insert) is named by its stored key code instead.
    struct Chord {
        Chord() = default;
        constexpr Chord(char32_t c, quint8 m) : character(c), modifiers(m) { }
        static constexpr Chord ofKey(quint16 code, quint8 m)
        {
            Chord chord(0, m);
            chord.key = code;
            return chord;
        }

        char32_t character = 0;
        quint8 modifiers = 0; // Modifier bits
        std::optional<quint16> key; // the stored key code; `character` is then not looked at

        bool operator==(const Chord&) const = default;
    };

    // A chord that was typed.
    struct Typed {
        // The modifier keys (stored key codes) the person held when the chord was asked for.
        QList<quint16> heldModifiers;
        // Those still held after the wait, which the injector released before typing.
        QList<quint16> releasedModifiers;
    };

    // How long to wait for held modifiers to be released, and how often to look.
    static constexpr qint64 kModifierWaitMs = 300;
    static constexpr qint64 kModifierPollMs = 20;

    virtual ~KeyInjector() = default;

    // Types the chord: modifiers down, the key down and up, modifiers up. Main thread.
    virtual QCoro::Task<Result<Typed, Error>> type(Chord chord, CancelToken token = {}) = 0;

    // The process-wide injector (makeKeyInjector() unless a test installed another).
    static KeyInjector& shared();
};

// The injector of this desktop (platform/linux).
std::shared_ptr<KeyInjector> makeKeyInjector();

} // namespace vq
