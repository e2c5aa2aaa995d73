#pragma once

#include <QString>

namespace vq {

// How much the coach shows; the raw value is the case name.
enum class CoachDisplay { starter, full };
// How long a shown card stays; the raw value is the case name.
enum class CoachDwell { brief, standard, long_ };

inline QString rawValue(CoachDisplay display)
{
    return display == CoachDisplay::full ? QStringLiteral("full") : QStringLiteral("starter");
}

inline QString rawValue(CoachDwell dwell)
{
    switch (dwell) {
    case CoachDwell::brief: return QStringLiteral("brief");
    case CoachDwell::long_: return QStringLiteral("long");
    case CoachDwell::standard: break;
    }
    return QStringLiteral("standard");
}

} // namespace vq
