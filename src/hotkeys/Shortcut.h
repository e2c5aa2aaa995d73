#pragma once

#include "core/Decoding.h"
#include "platform/EventSource.h"
#include "platform/KeyCodes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace vq {

class KeyLayout;

// One of the nine modifier keys a modifier chord can hold.
struct ModifierKey {
    quint16 keyCode = 0;
    QString label; // "Left Ctrl", "Right Alt"... in the interface language; "fn"
    quint64 deviceMask = 0; // the device-dependent flag bit set while this physical key is down
    bool availableHere = true; // false for fn, which never reaches us

    // The nine rows, in a fixed order: left and right Ctrl, Alt, Shift, Super, then fn. Built once,
    // thread-safely, on first use (the event-tap thread may be first); the labels keep the
    // interface language of that moment.
    static const std::vector<ModifierKey>& all();
    // The same rows by key code.
    static const QHash<quint16, ModifierKey>& byKeyCode();
    // The row of a key code, or null.
    static const ModifierKey* find(quint16 keyCode);

    // The modifier names of a flag set, in the order Ctrl, Alt, Shift, Super, joined by "+"
    // ("Ctrl+Shift"); bits other than the four modifiers are ignored; no bit gives "".
    static QString symbols(quint64 flags);
};

// The labels of keys, for shortcut display strings.
namespace KeyLabel {
// The fixed labels of 37 keys that type no character (Enter, Tab, Space, arrows, F1 to F20...).
const QHash<quint16, QString>& named();
// The label of any key: its fixed label; else the character it types unshifted in `layout` now
// (asked anew every time, so labels follow a change of layout), upper-cased; else the
// "shortcuts.key.unknown %lld" text with the code.
QString label(quint16 keyCode, const KeyLayout& layout);
} // namespace KeyLabel

// One trigger the person can bind to a gesture: a chord of modifier keys alone, a key with
// modifiers, an extra mouse button, or a mouse button held with modifiers and/or a key.
class Shortcut {
public:
    // Modifier keys only, in the order they were pressed; fires when all of them are held.
    struct Modifiers {
        QList<quint16> codes;
        friend bool operator==(const Modifiers&, const Modifiers&) = default;
    };
    // A key pressed while the modifiers (EventFlag::shortcutModifiers bits) are held.
    struct Key {
        quint16 code = 0;
        quint64 modifiers = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // An extra mouse button on its own: 2 is the middle button, 3 and up are further buttons.
    struct MouseButton {
        qint64 button = 0;
        friend bool operator==(const MouseButton&, const MouseButton&) = default;
    };
    // A mouse button held with modifiers, or a key pressed while the button is held.
    struct MouseChord {
        qint64 button = 0;
        std::optional<quint16> code;
        quint64 modifiers = 0;
        friend bool operator==(const MouseChord&, const MouseChord&) = default;
    };
    // The order of the cases is their index in hashing.
    using Payload = std::variant<Modifiers, Key, MouseButton, MouseChord>;
    enum class Kind {
        modifiers,
        key,
        mouseButton,
        mouseChord
    };

    // An empty modifier chord (displayed as "—"; it never fires).
    Shortcut() = default;
    Shortcut(Payload payload) : m_payload(std::move(payload)) { }

    static Shortcut modifiers(QList<quint16> codes) { return Shortcut(Modifiers{std::move(codes)}); }
    static Shortcut key(quint16 code, quint64 modifiers = 0) { return Shortcut(Key{code, modifiers}); }
    static Shortcut mouseButton(qint64 button) { return Shortcut(MouseButton{button}); }
    static Shortcut mouseChord(qint64 button, std::optional<quint16> code, quint64 modifiers)
    {
        return Shortcut(MouseChord{button, code, modifiers});
    }

    Kind kind() const { return Kind(m_payload.index()); }
    const Payload& payload() const { return m_payload; }
    // The payload of a case, or null when the shortcut is of another case.
    template <class P>
    const P* as() const
    {
        return std::get_if<P>(&m_payload);
    }

    // Structural: same case, equal payloads (modifier chords in the same order).
    friend bool operator==(const Shortcut&, const Shortcut&) = default;

    // The human-readable form: "Right Alt", "Left Ctrl + Right Alt", "Super+Space",
    // "Ctrl+Alt+Shift+Super+K", "Middle button", "Super + Button 4 + K"; "—" for a chord with no
    // known key. Letter keys are named by what they type in `layout`.
    QString displayString(const KeyLayout& layout) const;
    // Each shortcut's display string, joined by the "shortcuts.list.separator" text.
    static QString displayString(const QList<Shortcut>& list, const KeyLayout& layout);

    // A stable text naming the trigger, the per-key part of the release-grace keys and of the
    // press bookkeeping: "mod-58-61", "key-49-1048576", "mouse4", "mouse4-x-1048576".
    QString graceKey() const;

    // False when the shortcut needs a key this desktop never reports (fn).
    bool isAvailableHere() const;

    // The device-dependent flag bits of a modifier chord (left versus right keys): the OR of each
    // code's bit; 0 for an empty list or as soon as one code is not a modifier key.
    static quint64 deviceMask(const QList<quint16>& codes);

    // The name of a mouse button: "shortcuts.mouse.middle" for 2, otherwise
    // "shortcuts.mouse.button %lld" with the button number plus one.
    static QString mouseName(qint64 button);

    // The JSON form: one member named after the case, holding the payload by field name ("_0"
    // for the unnamed payload of modifiers and mouseButton):
    //   {"modifiers": {"_0": [61]}}            {"key": {"code": 49, "modifiers": 1048576}}
    //   {"mouseButton": {"_0": 3}}             {"mouseChord": {"button": 3, "code": 12, "modifiers": 0}}
    // "code" is left out of a chord without a key.
    QJsonObject toJson() const;
    static Decoded<Shortcut> fromJson(const QJsonValue& value);

    // A list of shortcuts: a JSON array of the above (Json::decode<QList<Shortcut>> reads it; one
    // element that does not decode fails the whole list).
    static QJsonArray toJson(const QList<Shortcut>& list);

private:
    Payload m_payload;
};

size_t qHash(const Shortcut& shortcut, size_t seed = 0) noexcept;

} // namespace vq

template <>
struct std::hash<vq::Shortcut> {
    size_t operator()(const vq::Shortcut& s) const noexcept { return vq::qHash(s); }
};
