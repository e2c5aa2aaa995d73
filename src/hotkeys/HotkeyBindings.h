#pragma once

#include "hotkeys/GestureMatcher.h"
#include "hotkeys/Shortcut.h"
#include "navigation/TransformKind.h"
#include "platform/KeyCodes.h"

#include <QList>

#include <map>
#include <vector>

namespace vq {

// The shortcut lists per gesture that the session hands to the tap.
struct HotkeyBindings {
    // Right Ctrl alone: right Alt is AltGr on most layouts, and a lone Alt opens menu bars.
    QList<Shortcut> dictate{Shortcut::modifiers({KeyCode::rightControl})};
    QList<Shortcut> pasteAgain;
    QList<Shortcut> handsFree;
    QList<Shortcut> toggleTranslate;
    QList<Shortcut> proofread;
    std::map<TransformKind, QList<Shortcut>> transforms; // kinds with an empty list left out

    // The gestures to match, in the order their events are handed on when one event fires several:
    // dictation first, then paste-again, hands-free, translate, proofread and the transforms.
    std::vector<Gesture> gestures() const;

    bool operator==(const HotkeyBindings&) const = default;
};

} // namespace vq
