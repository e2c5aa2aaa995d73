#include "platform/linux/HeldKeys.h"

namespace vq::x11 {

namespace {

constexpr quint64 kShift = 0x20000;
constexpr quint64 kControl = 0x40000;
constexpr quint64 kOption = 0x80000;
constexpr quint64 kCommand = 0x100000;

constexpr ModifierPosition kModifiers[] = {
    {59, 0x1, kControl},   {62, 0x2000, kControl}, {58, 0x20, kOption}, {61, 0x40, kOption},
    {56, 0x2, kShift},     {60, 0x4, kShift},      {55, 0x8, kCommand}, {54, 0x10, kCommand},
};

} // namespace

std::span<const ModifierPosition> modifierPositions() { return kModifiers; }

bool isModifierKey(quint16 code)
{
    if (code == kCapsLockCode)
        return true;
    for (const ModifierPosition& m : kModifiers)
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
    for (const ModifierPosition& m : kModifiers)
        if (m_down.test(m.code))
            flags |= m.deviceBit | m.genericFlag;
    return flags;
}

} // namespace vq::x11
