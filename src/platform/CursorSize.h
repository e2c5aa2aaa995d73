#pragma once

#include <QByteArray>

namespace vq {

// How much larger than the standard 24-pixel pointer the desktop draws the pointer: the size
// XCURSOR_SIZE names, else the X resource Xcursor.size, over 24, and never below 1. Anything
// unreadable counts as the standard size.
class CursorSize {
public:
    static constexpr double kStandard = 24;

    // From the environment's XCURSOR_SIZE and the X resources' text (RESOURCE_MANAGER).
    static double scaleFrom(const QByteArray& environmentSize, const QByteArray& resources);
    // The desktop's now (reads the environment and the root window's resources).
    static double scale();
};

} // namespace vq
