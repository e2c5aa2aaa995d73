#pragma once

// Terminal emulators, known by their identities (window classes and desktop ids). In a terminal
// Ctrl+V is a control character, a line break runs a command, and the text on screen holds what
// was typed at prompts (passwords among it): pastes and readers treat them apart.

#include "platform/Workspace.h"

#include <optional>

namespace vq::TerminalApps {

// How a terminal pastes from the keyboard.
enum class PasteKeys {
    controlShiftV, // the clipboard, with Ctrl+Shift+V
    shiftInsert, // the primary selection, with Shift+Insert: the terminal has no key for the clipboard
};

// Whether the application is one of the common terminal emulators.
bool contains(const RunningApp& app);

// How the terminal pastes; none when the application is not a terminal. The first of its
// identities that names a terminal decides.
std::optional<PasteKeys> pasteKeysOf(const RunningApp& app);

} // namespace vq::TerminalApps
