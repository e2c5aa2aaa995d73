#pragma once

#include "diagnostics/MainThreadWatchdog.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace vq {

// The watchdog's view of the main thread: its CPU time and run state (from /proc), and its stack,
// read by a signal that makes the main thread take its own backtrace into a buffer prepared in
// advance (the handler allocates nothing and takes no lock).
namespace MainThreadSampler {

// Remembers the calling thread as the main thread and installs the sampling signal's handler.
// Main thread, once; later calls do nothing.
void prepare();
// The main thread's CPU seconds (user plus system) and run state; none when /proc cannot tell.
std::optional<MainThreadWatchdog::ThreadInfo> basicInfo();
// The main thread's stack now, innermost first, each address described; empty when the thread
// did not answer the signal within `waitMs` (a thread in an uninterruptible wait, say).
QStringList sampleStack(int waitMs = 250);
// Each address as "<image>+0x<offset>" from the loaded image that holds it, or "0x<address>"
// when none does; lower-case hexadecimal without leading zeros.
QStringList describe(const std::vector<quintptr>& addresses);
// A /proc stat state letter as a run state: R 1, T/t 2, S/I 3, D 4, Z/X 5; 0 for any other.
int runStateOf(char state);

} // namespace MainThreadSampler

} // namespace vq
