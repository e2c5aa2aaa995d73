#pragma once

#include <string_view>

namespace vq {

// The launch's stages in the log, one line each ("launch stage: <name>", stamped as every line
// is), so a slow launch shows where its time went. Main thread.
namespace LaunchStages {

void mark(std::string_view stage);

} // namespace LaunchStages

} // namespace vq
