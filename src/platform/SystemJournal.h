#pragma once

#include "core/SystemLog.h"

#include <memory>

namespace vq {

// The system log of this machine: the systemd journal when its socket exists (subsystem and
// category as fields), else standard error.
std::shared_ptr<SystemLog> makeSystemLog();

} // namespace vq
