/*
 * Tracks held keys as one bit per stored key code and derives the event flags from those bits on
 * demand. Both the modifier test and the flags use the same table of eight keys, built once on
 * first use.
 */
#include "platform/linux/HeldKeys.h"

#include "platform/KeyCodes.h"

#include <array>

namespace vq::x11 {

namespace {

// Ctrl is control, Alt option, Shift shift and Super command; fn never reaches X11.
std::array<ModifierPosition, 8> makeModifiers()
{
    std::array<ModifierPosition, 8> rows{};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = {kModifierCodes[i].code, kModifierCodes[i].deviceMask, kModifierCodes[i].flag};
    return rows;
}

const std::array<ModifierPosition, 8>& modifiers()
{
    static const std::array<ModifierPosition, 8> rows = makeModifiers();
    return rows;
}

} // namespace

std::span<const ModifierPosition> modifierPositions() { return modifiers(); }

bool isModifierKey(quint16 code)
{
    if (code == KeyCode::capsLock)
        return true;
    for (const ModifierPosition& m : modifiers())
        if (m.code == code)
            return true;
    return false;
}

bool HeldKeys::set(quint16 code, bool down)
{
    // bitset throws for a position out of range, so a code past the end is ignored and reported as
    // not down before.
    if (code >= kCodeSpace)
        return false;
    const bool was = m_down.test(code);
    m_down.set(code, down);
    return was;
}

void HeldKeys::clear() { m_down.reset(); }

quint64 HeldKeys::flags() const
{
    quint64 flags = 0;
    // Both keys of a pair add the same generic flag, so with both Shift keys held, releasing one
    // clears its device bit while the generic flag stays.
    for (const ModifierPosition& m : modifiers())
        if (m_down.test(m.code))
            flags |= m.deviceBit | m.genericFlag;
    return flags;
}

} // namespace vq::x11
