#pragma once

#include <functional>

namespace vq {

// An answer to one of the updater's questions (go on with this update, install it now).
// `skip` makes the updater remember the version and never offer it again.
enum class UpdateChoice {
    skip = 0,
    install = 1,
    dismiss = 2
};

using UpdateReply = std::function<void(UpdateChoice)>;

} // namespace vq
