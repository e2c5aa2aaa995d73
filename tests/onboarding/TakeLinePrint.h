#pragma once

#include "onboarding/TakeLine.h"

#include <ostream>

namespace vq {

// A note as a failing comparison prints it.
inline void PrintTo(const TakeLine& line, std::ostream* os)
{
    *os << "TakeLine(" << int(line.kind) << ", " << line.count << ", \"" << line.value.toStdString() << "\", \""
        << line.english.toStdString() << "\")";
}

} // namespace vq
