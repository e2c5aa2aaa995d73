/*
 * Reduces a BarModel to what counts at one moment.
 */
#include "pill/bar/BarSnapshot.h"

namespace vq {

BarSnapshot::BarSnapshot(const BarModel& model, double now)
    : stage(model.stage), status(model.status), sheet(model.sheet)
{
    if (model.hover && model.hover->labelShows(now))
        swollen = model.hover->id;
    // swollen has no such test and can stay set.
    if (!model.sheet)
        label = model.label(now);
    if (model.flashRuns(now))
        flash = model.flash;
}

} // namespace vq
