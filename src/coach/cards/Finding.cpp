/*
 * Turns a lead tip or an aside into the one row type the cards list.
 */
#include "coach/cards/Finding.h"

namespace vq {

QString Finding::id() const { return toWire(kind) + u'|' + before + u'|' + after; }

Finding Finding::of(const CoachTip& tip)
{
    return {tip.kind, tip.before, tip.after, tip.headline, tip.explanation, tip.alternatives, tip.target, tip.form};
}

Finding Finding::of(const CoachAside& aside)
{
    // Fields are filled in declaration order; the empty braces stand for alternatives.
    return {aside.kind, aside.before, aside.after, aside.headline, aside.explanation, {}, aside.target, aside.form};
}

} // namespace vq
