#pragma once
// The texts shortcut conflicts and gesture names read in tests, short enough to compare whole:
// "other F5 in Dictate" for a shortcut another gesture holds.
#include "hotkeys/Shortcut.h"
#include "platform/KeyLayout.h"

#include <QHash>
#include <QString>

namespace vq::test {

inline QHash<QString, QString> shortcutTexts()
{
    return {
        {QStringLiteral("shortcuts.conflict.otherGesture %@ %@"), QStringLiteral("other %1$@ in %2$@")},
        {QStringLiteral("shortcuts.conflict.sameGesture %@ %@"), QStringLiteral("same %1$@ in %2$@")},
        {QStringLiteral("shortcuts.gesture.dictation"), QStringLiteral("Dictate")},
        {QStringLiteral("shortcuts.gesture.handsFree"), QStringLiteral("Hands-free")},
        {QStringLiteral("shortcuts.gesture.pasteAgain"), QStringLiteral("Paste last")},
    };
}

// The conflict line for `shortcut` held by the gesture titled `title`.
inline QString otherGestureLine(const Shortcut& shortcut, const KeyLayout& layout, const char* title)
{
    return QStringLiteral("other %1 in %2").arg(shortcut.displayString(layout), QLatin1String(title));
}

} // namespace vq::test
