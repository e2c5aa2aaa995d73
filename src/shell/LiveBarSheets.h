#pragma once

// The models of the floating bar's sheets, wired to the live history, settings, keyboard layout,
// shortcut capture and installed applications; the bar's row with them.

#include "pill/sheets/BarSheets.h"

#include <memory>

namespace vq {

class MicrophoneSelection;
class PillState;
class TranslateMode;

// `microphones` (none: no microphone drawer) and `translate` must outlive the sheets.
std::unique_ptr<BarSheets> makeBarSheets(PillState& pill, MicrophoneSelection* microphones, TranslateMode& translate);

} // namespace vq
