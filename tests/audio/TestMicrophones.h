#pragma once

#include "audio/AudioDevice.h"

namespace vq::test {

// Three microphones, by their identity and their name.
inline const AudioDevice A{QStringLiteral("a"), QStringLiteral("Alpha")};
inline const AudioDevice B{QStringLiteral("b"), QStringLiteral("Beta")};
inline const AudioDevice C{QStringLiteral("c"), QStringLiteral("Gamma")};

} // namespace vq::test
