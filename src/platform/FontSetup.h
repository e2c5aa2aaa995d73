#pragma once

namespace vq {

// The desktop's font configuration, which the first text drawn waits for.
namespace FontSetup {

// Starts reading the font configuration (fontconfig's files and caches) on a thread of its own
// and returns at once: the launch opens the display and makes its objects meanwhile, and the font
// database then finds the configuration read. Reading it twice at once is safe; the later reader
// takes the configuration already read.
void loadAhead();

} // namespace FontSetup

} // namespace vq
