#pragma once

namespace vq::ProcessEnd {

// Work that must run whenever the process ends on purpose (a clean record to remove, say): at
// exit(), and also when a library ends the process from inside the event loop.
void onEnd(void (*work)());

// Ends the process now with `code`: the work given to onEnd() runs, the newest first, and the
// local log is flushed, but no static destructor runs.
[[noreturn]] void now(int code);

// Turns the next exit() into now(code). Qt ends the process with exit() when its display
// connection breaks, from deep inside the event loop: the destructors of its own libraries would
// then wait on worker threads that still use what was already torn down.
void skipStaticTeardown(int code);

} // namespace vq::ProcessEnd
