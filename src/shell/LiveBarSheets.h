#pragma once

// The models of the floating bar's sheets, wired to the live history, settings, keyboard layout,
// shortcut capture and installed applications.

#include "pill/BarSheets.h"

#include <memory>

namespace vq {

class MicrophoneSelection;
class PillState;

// `microphones` (none: no microphone drawer) must outlive the sheets.
std::unique_ptr<BarSheets> makeBarSheets(PillState& pill, MicrophoneSelection* microphones);

} // namespace vq
