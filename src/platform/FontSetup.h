#pragma once

namespace vq {

// The desktop's font configuration, which the first text drawn waits for.
namespace FontSetup {

// Starts reading the font configuration (fontconfig's files and caches) on a thread of its own
// and returns at once: the launch opens the display and makes its objects meanwhile. Main thread;
// a second call while the first is under way does nothing.
void loadAhead();

// Returns once the read loadAhead() started has ended (at once when none was started). Called
// before the font database is first used: a reader that came to the configuration while the
// thread was still reading it would read all of it again itself, in parallel, rather than take
// the one being read. Main thread.
void awaitLoaded();

} // namespace FontSetup

} // namespace vq
