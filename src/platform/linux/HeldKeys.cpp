#include "platform/linux/HeldKeys.h"

#include "dictation/Shortcut.h"

#include <array>

namespace vq::x11 {

namespace {

// Ctrl is control, Alt option, Shift shift and Super command; the device bits are the model's.
std::array<ModifierPosition, 8> makeModifiers()
{
    const std::pair<quint16, quint64> pairs[] = {
        {KeyCode::leftControl, EventFlag::control}, {KeyCode::rightControl, EventFlag::control},
        {KeyCode::leftOption, EventFlag::option},   {KeyCode::rightOption, EventFlag::option},
        {KeyCode::leftShift, EventFlag::shift},     {KeyCode::rightShift, EventFlag::shift},
        {KeyCode::leftCommand, EventFlag::command}, {KeyCode::rightCommand, EventFlag::command},
    };
    std::array<ModifierPosition, 8> rows{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const ModifierKey* key = ModifierKey::find(pairs[i].first);
        rows[i] = {pairs[i].first, key ? key->deviceMask : 0, pairs[i].second};
    }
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
    for (const ModifierPosition& m : modifiers())
        if (m_down.test(m.code))
            flags |= m.deviceBit | m.genericFlag;
    return flags;
}

} // namespace vq::x11
