#pragma once

#include "coach/findings/StyledRun.h"

#include <QString>

namespace vq {

// The coach's explanations, in which the service marks the important words with double
// asterisks. Only that strong emphasis survives: every other mark is dropped, links keep their
// words but lead nowhere, images vanish, and HTML in the prose stays the characters it is.
namespace CoachProse {

// Prose without "**" as it stands; else the runs of its inline Markdown, strong runs marked.
StyledText text(const QString& prose);

} // namespace CoachProse

} // namespace vq
