#pragma once

#include "style/FormattingLevel.h"
#include "style/StyleCardModel.h"
#include "style/WritingStyle.h"

#include <QList>

namespace vq {

// The card rows of the style page and the style guide.
namespace StyleCards {

// One card per choice the category allows, in its order; the choice in force (the category's
// default for a stored choice it does not allow) is selected. Samples are signed by `signer`;
// `withMarks` passes the words each sample highlights (the guide's cards do, the page's do not).
QList<StyleCardItem> ofCategory(StyleCategory category, const WritingStyles& styles, const QString& signer,
                                bool withMarks);

// One card per cleanup level, off to high, with `current` selected.
QList<StyleCardItem> ofCleanup(FormattingLevel current);

} // namespace StyleCards

} // namespace vq
