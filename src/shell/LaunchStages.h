#pragma once

#include <string_view>

namespace vq {

// The launch's stages in the log, one line each ("launch stage: <name>", stamped as every line
// is), so a slow launch shows where its time went. Main thread.
namespace LaunchStages {

void mark(std::string_view stage);

// Marks the stage "main window drawn" at its first call in this process; later calls do nothing.
// Called at the main window's first frame, by whoever waits for it first.
void markMainWindowDrawn();

} // namespace LaunchStages

} // namespace vq
