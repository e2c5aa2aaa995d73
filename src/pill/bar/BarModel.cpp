/*
 * Advances the bar by one pointer sample at a time, with the caller supplying the clock. update
 * first settles the stage from the pointer's distance and from whatever holds the bar open, then
 * the hover, then the recent sheet, and last the interval to the next sample. Each step reads what
 * the one before it wrote, so their order matters. Timed states are stored as moments and compared
 * with now, so they end only when another sample arrives.
 */
#include "pill/bar/BarModel.h"

#include "pill/bar/FloatBar.h"
#include "pill/bar/Rects.h"

#include <algorithm>

namespace vq {

void BarModel::update(QPointF pointer, const BarLayout& layout, double now, std::optional<QRectF> card)
{
    const double d = FloatBar::distance(pointer, layout, status);
    const BarStage before = stage;
    const QRectF shape = FloatBar::standingRect(FloatBar::shapeSize(before, status), layout);

    // How far out the pointer's reach takes the bar; a card over the bar shortens the reach, and
    // a pointer on the card (not on the bar) leaves the bar as it was.
    BarStage reach = BarStage::rest;
    if (!card || rects::contains(shape, pointer) || !rects::contains(rects::grown(*card, 4), pointer)) {
        // Without a card, a distance of 3 wakes the bar by (5 - 3) / (5 - 2), about 0.67; with
        // one, 1.5 gives (2 - 1.5) / (2 - 1) = 0.5.
        const double open = card ? 1 : 2;
        const double far = card ? 2 : 5;
        if (d < open)
            reach = BarStage::open;
        else if (d < far)
            reach = BarStage::wake((far - d) / (far - open));
    } else {
        // Only an open bar is kept; a waking one falls back to rest.
        reach = before == BarStage::open ? BarStage::open : BarStage::rest;
    }

    const bool overSheet = sheet.has_value() && rects::contains(rects::grown(sheetFrame, 8), pointer);
    const bool overLabel = !labelFrame.isEmpty() && rects::contains(rects::grown(labelFrame, 8), pointer);

    const QRectF openRect = rects::grown(
        FloatBar::standingRect(QSizeF(FloatBar::openWidth(status), FloatBar::kOpenHeight), layout), 10);
    // An open bar is harder to leave than to open: the row grown by 10, the sheet, the label, the
    // recent sheet's grace and a running flash each keep it open.
    if (before == BarStage::open) {
        const bool recentHolds = sheet == BarSheet::recent && (!recentLeftAt || now - *recentLeftAt < kRecentGrace);
        if (rects::contains(openRect, pointer) || overSheet || overLabel || recentHolds || flashRuns(now))
            reach = BarStage::open;
    }

    // Holds the bar open for a sheet the pointer has not reached yet. The hold ends once the
    // pointer gets to the sheet or the row, the sheet is gone or the time is up; from then on the
    // rules above decide alone.
    if (heldOpenUntil) {
        if (overSheet || !sheet || rects::contains(openRect, pointer) || now >= *heldOpenUntil)
            heldOpenUntil.reset();
        else
            reach = BarStage::open;
    }

    if (!flashRuns(now))
        flash.reset();

    stage = reach;

    if (reach == BarStage::open) {
        std::optional<ButtonID> target;
        for (ButtonID seat : FloatBar::seats(status)) {
            if (rects::contains(FloatBar::buttonRect(seat, layout, status), pointer)) {
                target = seat;
                break;
            }
        }
        // A pointer on the label counts as being on its button, so moving up onto the label does
        // not end the hover.
        if (!target && overLabel)
            target = labelButton ? labelButton : (hover ? std::optional(hover->id) : std::nullopt);
        if (target == ButtonID::status)
            target.reset(); // the status chip is never hovered
        moveHover(target, now);
        // Runs after moveHover because it reads the new hover.
        updateRecent(overSheet, now);
    } else {
        // Leaving the open stage closes any sheet and rearms the recent one, so the next opening
        // starts afresh.
        hover.reset();
        labelButton.reset();
        labelWarmUntil.reset();
        sheet.reset();
        recentLeftAt.reset();
        recentSpent = false;
    }

    // The bands overlap so that the interval does not flicker at a boundary.
    const double previous = pollInterval;
    // At a distance of 180 the interval stays at 1/60 if it was already that short, but is 0.05
    // for a pointer coming in from further away.
    if (d < 170)
        pollInterval = 1.0 / 60;
    else if (d <= 185 && previous <= 1.0 / 60)
        pollInterval = 1.0 / 60;
    else if (d < 320)
        pollInterval = 0.05;
    else if (d <= 340 && previous <= 0.05)
        pollInterval = 0.05;
    else
        pollInterval = 0.1;
    if (sheet)
        pollInterval = std::min(pollInterval, 0.05);
}

void BarModel::moveHover(std::optional<ButtonID> over, double now)
{
    // Staying on the same button keeps its start time, so the warm-up is not restarted by each
    // sample.
    if ((!hover && !over) || (hover && over && hover->id == *over))
        return;
    const bool shown = hover && hover->labelShows(now);
    // A label that shows, or did a moment ago, lets the next one appear without the 0.2 s wait. If
    // a shown label's button is left at 5.00, another entered at 5.10 starts warm, since the
    // linger runs to 5.14.
    const bool startsWarm = flashRuns(now) || shown ||
        (labelWarmUntil && now < *labelWarmUntil && labelButton.has_value());
    if (shown) {
        labelButton = hover->id;
        labelWarmUntil = now + kLabelLinger;
    }
    // Leaving the paste button lets its next hover open the recent sheet again.
    if (hover && hover->id == ButtonID::paste)
        recentSpent = false;
    if (!over) {
        hover.reset();
        return;
    }
    hover = Hover{*over, now, startsWarm};
    if (startsWarm)
        labelWarmUntil.reset(); // the linger is used up
}

std::optional<ButtonID> BarModel::label(double now) const
{
    // The flash outranks the hover, and the hover outranks a lingering label.
    if (flashRuns(now))
        return ButtonID::paste;
    if (hover && hover->labelShows(now))
        return hover->id;
    if (labelWarmUntil && now < *labelWarmUntil)
        return labelButton;
    return std::nullopt;
}

bool BarModel::waitsOnTime(double now) const
{
    return (hover && !hover->labelShows(now)) || (labelWarmUntil && now < *labelWarmUntil) ||
        recentLeftAt.has_value() || flash.has_value() || heldOpenUntil.has_value();
}

void BarModel::updateRecent(bool overSheet, double now)
{
    const bool onPaste = hover && hover->id == ButtonID::paste;
    if (!sheet) {
        // The sheet opens together with the paste label. recentSpent then stops it from reopening
        // under the same hover once it has been closed.
        if (onPaste && !recentSpent && hover->labelShows(now)) {
            sheet = BarSheet::recent;
            recentSpent = true;
        }
        recentLeftAt.reset();
        return;
    }
    if (*sheet != BarSheet::recent) {
        recentLeftAt.reset();
        return;
    }
    // Being on the button or the sheet restarts the grace. Left at 8.00, the sheet closes with the
    // first sample at or after 8.26.
    if (onPaste || overSheet) {
        recentLeftAt.reset();
    } else if (!recentLeftAt) {
        recentLeftAt = now;
    } else if (now - *recentLeftAt >= kRecentGrace) {
        sheet.reset();
        recentLeftAt.reset();
    }
}

bool operator==(const BarModel& a, const BarModel& b)
{
    // Fields are listed by hand, so a new one must be added here or a change to it goes unnoticed
    // by comparisons.
    return a.stage == b.stage && a.status == b.status && a.hover == b.hover && a.labelButton == b.labelButton &&
        a.labelWarmUntil == b.labelWarmUntil && a.sheet == b.sheet && a.recentSpent == b.recentSpent &&
        a.recentLeftAt == b.recentLeftAt && a.flash == b.flash && a.flashUntil == b.flashUntil &&
        a.pollInterval == b.pollInterval && rects::same(a.sheetFrame, b.sheetFrame) &&
        rects::same(a.labelFrame, b.labelFrame) && a.heldOpenUntil == b.heldOpenUntil;
}

} // namespace vq
