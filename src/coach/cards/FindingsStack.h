#pragma once

#include "coach/cards/Finding.h"
#include "coach/findings/Brief.h"
#include "coach/findings/StyledRun.h"

#include <QString>

#include <optional>

namespace vq {

// The rules the findings list draws by: which finding is open, when a change is shown in place,
// and which words of a better wording to underline.
namespace FindingsStack {

// The host's index kept within the list: below 0 opens the first, past the end the last; -1 for
// an empty list.
int opened(int index, qsizetype count);

// The brief that shows the change in one line: an insertion, or at most two words struck and at
// most two put in their place. Nothing for a gap finding or any other brief.
std::optional<Brief> inPlace(const Finding& finding);

// The phrase with the stretches of new words (against what was said) underlined. With a whole
// text that ends with the phrase, the words are found over the whole text and only those inside
// the phrase are marked. Without a said text, or with nothing to mark, the phrase as it stands.
StyledText underliningKeywords(const QString& phrase, const std::optional<QString>& said,
                               const std::optional<QString>& whole = std::nullopt);

// A gap finding's English line with its target word strong: the target's first occurrence,
// found ignoring case; the line as it stands without a target or when it does not occur.
StyledText stressingTarget(const QString& english, const std::optional<QString>& target);

} // namespace FindingsStack

} // namespace vq
