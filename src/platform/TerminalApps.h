#pragma once

// Terminal emulators, known by their identities (window classes and desktop ids). In a terminal
// Ctrl+V is a control character, a line break runs a command, and the text on screen holds what
// was typed at prompts (passwords among it): pastes and readers treat them apart.

#include "platform/Workspace.h"

namespace vq::TerminalApps {

// Whether the application is one of the common terminal emulators.
bool contains(const RunningApp& app);

} // namespace vq::TerminalApps
