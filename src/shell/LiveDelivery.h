#pragma once

// The application's own delivery, wired at the session's start from the live collaborators: the
// service client, the paste at the cursor, the history, the dictionary and the settings.

#include "dictation/SessionPorts.h"
#include "transforms/SelectionReader.h"

#include <memory>

namespace vq {

std::unique_ptr<TakeDelivery> makeLiveDelivery(std::weak_ptr<AccountGate> account);
// Pastes through the paster the session's deliveries use.
SelectionReader::Paste livePaste();

} // namespace vq
