#pragma once

#include "hotkeys/Shortcut.h"
#include "platform/EventSource.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// Records one new shortcut from the tap's events while the person presses it: a chord of modifier
// keys (on the first release, in press order), a key with its modifiers, an extra mouse button, or
// a button held with modifiers or with a key. Escape cancels; Caps Lock is refused and recording
// goes on. Pure state; the tap owns one for the span of a capture.
class ShortcutRecorder {
public:
    // The end of a capture (a new shortcut, or none when cancelled) or a refused key.
    struct Outcome {
        enum class Kind {
            finished,
            rejected
        };
        Kind kind = Kind::finished;
        std::optional<Shortcut> shortcut; // finished
        QString rejection; // rejected: the localised reason

        bool operator==(const Outcome&) const = default;
    };
    // What one event did: whether it is swallowed, and the outcome it produced if any. A finished
    // outcome ends the recording.
    struct Step {
        bool swallow = true;
        std::optional<Outcome> outcome;
    };

    Step record(const TapEvent& event);

    // While recording, every key and every extra button may be swallowed.
    static SwallowSet swallowSet();

private:
    QList<quint16> m_heldModifiers;
    std::optional<qint64> m_pendingButton;
    quint64 m_pendingButtonFlags = 0;
};

} // namespace vq
