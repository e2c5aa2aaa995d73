#pragma once

// The application's own delivery, wired at the session's start from the live collaborators: the
// service client, the paste at the cursor, the history, the dictionary and the settings.

#include "dictation/SessionPorts.h"
#include "pill/messages/PillMessage.h"
#include "platform/Workspace.h"
#include "transforms/SelectionReader.h"

#include <functional>
#include <memory>
#include <optional>

namespace vq {

// The application the person last worked in other than this one, while it runs (none before
// the pill follows the desktop).
using LastOtherApp = std::function<std::optional<RunningApp>()>;

// A paste started from our own pill, bar, menu or window goes to `lastOtherApp`.
std::unique_ptr<TakeDelivery> makeLiveDelivery(std::weak_ptr<AccountGate> account, LastOtherApp lastOtherApp);
// A button went down on our pill's window: the next paste of the session's deliveries checks that
// the application it pastes into is still in front.
void markOurUITouched();
// Pastes through the paster the session's deliveries use.
SelectionReader::Paste livePaste();
// The update message of a refusal for an old build: updatePaused while the configured updater
// holds automatic installs back (the loop breaker, or a reason owed to the person), else updating.
PillMessage liveUpdateMessage();

} // namespace vq
