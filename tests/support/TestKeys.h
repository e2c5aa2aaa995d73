#pragma once

#include "platform/EventSource.h"

#include <QtGlobal>

namespace vq::test {

// The stored key codes the tests press and read, and the event flags of their modifiers.
inline constexpr quint16 kA = 0, kV = 9, kK = 40, kEscape = 53, kLeftCmd = 55, kLeftShift = 56, kLeftOpt = 58,
                         kLeftCtrl = 59, kRightOpt = 61, kRightCtrl = 62, kF5 = 96, kF6 = 97;
inline constexpr quint64 kCmd = EventFlag::command, kOpt = EventFlag::option, kCtrl = EventFlag::control,
                         kShift = EventFlag::shift;
// The side bits of the modifier flags: which of the two keys is down.
inline constexpr quint64 kLeftCtrlBit = 0x1, kLeftShiftBit = 0x2, kLeftCmdBit = 0x8, kLeftOptBit = 0x20,
                         kRightOptBit = 0x40, kRightCtrlBit = 0x2000;

} // namespace vq::test
