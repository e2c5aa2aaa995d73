#pragma once

#include "pill/messages/RichDetailCard.h"

#include <QString>

#include <optional>

namespace vq {

// The translate control's explanation: a tooltip card (the pill's and the bar's) and the same
// words on one line (what screen readers read as the control's name).
class TranslateTooltip {
public:
    // Available: the mode's label over whether it is on, in the translate ink. Unavailable: why,
    // with a button to the spoken languages, in the label ink.
    static RichDetailCard card(bool available, bool on, const std::optional<QString>& source);
    // "Translate from French · What you say is typed in English."; unavailable: its title and body.
    static QString plain(bool available, bool on, const std::optional<QString>& source);
};

} // namespace vq
