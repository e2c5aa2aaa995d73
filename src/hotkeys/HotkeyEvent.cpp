/*
 * Turns events into text: caseName gives the bare kind, and toString adds the fields that this
 * kind uses.
 */
#include "hotkeys/HotkeyEvent.h"

namespace vq {

QString HotkeyEvent::caseName(Kind kind)
{
    switch (kind) {
    case Kind::dictateDown: return QStringLiteral("dictateDown");
    case Kind::dictateUp: return QStringLiteral("dictateUp");
    case Kind::pasteRecent: return QStringLiteral("pasteRecent");
    case Kind::transform: return QStringLiteral("transform");
    case Kind::cancel: return QStringLiteral("cancel");
    case Kind::handsFreeToggle: return QStringLiteral("handsFreeToggle");
    case Kind::translateToggle: return QStringLiteral("translateToggle");
    case Kind::dictateResync: return QStringLiteral("dictateResync");
    case Kind::proofread: return QStringLiteral("proofread");
    case Kind::arrowUp: return QStringLiteral("arrowUp");
    case Kind::arrowDown: return QStringLiteral("arrowDown");
    }
    // Reached only by a value outside the enum, which yields an empty name.
    return {};
}

QString HotkeyEvent::toString() const
{
    const QString name = caseName(kind);
    // atMs is left out, so events that differ only in time read the same although == tells them
    // apart.
    switch (kind) {
    case Kind::dictateDown:
    // graceKey keeps the text independent of keyboard layout and language.
    case Kind::dictateUp: return name + u'(' + (shortcut ? shortcut->graceKey() : QStringLiteral("none")) + u')';
    case Kind::pasteRecent: return name + QStringLiteral("(count: %1, offset: %2)").arg(count).arg(offset);
    case Kind::transform: return name + u'(' + transformKindName(transformKind) + u')';
    default: return name;
    }
}

} // namespace vq
