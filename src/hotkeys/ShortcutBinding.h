#pragma once

#include "hotkeys/Shortcut.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace vq {

class KeyLayout;
class ShortcutSettings;

// The eight gestures a shortcut can be bound to, and the one place where their shortcut lists
// change: a shortcut belongs to at most one gesture and occurs once in its list, a list holds at
// most four, and dictation always keeps a trigger. Main thread (the lists live in Settings).
class ShortcutBinding {
public:
    // Declaration order is the order other gestures are searched for a conflict.
    enum Case {
        dictation,
        handsFree,
        toggleTranslate,
        pasteAgain,
        proofread,
        polish,
        prompt,
        nativize
    };
    static constexpr int kMaxShortcuts = 4;

    // Conflict sentences name shortcuts as `layout` types them.
    constexpr ShortcutBinding(Case c, ShortcutSettings& settings, const KeyLayout& layout)
        : m_case(c), m_settings(&settings), m_layout(&layout)
    { }

    static constexpr std::array<Case, 8> allCases{dictation, handsFree, toggleTranslate, pasteAgain,
                                                  proofread, polish,    prompt,          nativize};

    Case value() const { return m_case; }
    // "dictation", "handsFree", ...
    QString name() const;
    QList<Shortcut> current() const;
    QString title() const;
    // The recorder field of slot `index` ("dictation.0") and of the add field ("pasteAgain.new").
    QString field(int index) const;
    QString addField() const;

    // Records `shortcut` into slot `replacing` (or appends it): none when done or nothing to do,
    // else the conflict sentence to show.
    std::optional<QString> assign(const std::optional<Shortcut>& shortcut, std::optional<int> replacing = {});
    // Removes slot `index` unless that leaves the gesture without a trigger it must keep.
    void remove(int index);

private:
    void set(const QList<Shortcut>& shortcuts);

    Case m_case;
    ShortcutSettings* m_settings;
    const KeyLayout* m_layout;
};

} // namespace vq
