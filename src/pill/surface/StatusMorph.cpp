/*
 * Computes how a status row looks at one surface width and when it may start to change shape. Each
 * input setter stores a changed value and calls update(), which finds the pill's width, decides
 * whether the row is armed, recomputes the frame and emits changed(). Nothing here clears m_armed,
 * so an armed row stays armed for the object's life.
 */
#include "pill/surface/StatusMorph.h"

#include "pill/bar/FloatBar.h"

#include <algorithm>
#include <limits>

namespace vq {

namespace {

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// The six buttons after the leading seat, each with the gap before it.
double slotsWidth()
{
    double sum = 0;
    for (const FloatBar::Slot& slot : FloatBar::allSlots())
        sum += slot.gap + slot.width;
    return sum;
}

} // namespace

StatusMorphFrame StatusMorphFrame::at(const BarStatus& status, double width, bool progressing)
{
    StatusMorphFrame f;
    f.pillWidth = status.wordWidth + 26 + 14;
    f.chipWidth = FloatBar::leadingWidth(status);
    f.fullWidth = slotsWidth() + f.chipWidth + 12;
    const double e = f.pillWidth;
    const double d = f.chipWidth;
    // A full width no larger than the pill leaves nothing to grow through, so progress is 1 and
    // the division is skipped.
    if (progressing)
        f.progress = f.fullWidth > e ? clamp01((width - e) / (f.fullWidth - e)) : 1;
    const double g = f.progress;
    f.morphWidth = e + (d - e) * g;
    f.morphHeight = 30 - 2 * g;
    f.chipShift = 6 * g;
    // At g = 1 this is 6 + d - (d + 6) = 0, the row's open place.
    f.rowShift = 6 * g + f.morphWidth - (d + 6);
    f.wordInset = 14 - 4 * g;
    // With a pill 100 wide, opacity is 0 at 88, 0.5 at 94 and 1 from 100 on.
    f.opacity = clamp01((width - e) / 12 + 1);
    f.closeOpacity = clamp01((g - 0.5) * 2);
    f.live = g > 0.98;
    return f;
}

double StatusMorphFrame::revealEdge(double width) const
{
    if (progress <= 0.001)
        return -std::numeric_limits<double>::infinity();
    return (width - 6) - rowShift;
}

double StatusMorphFrame::reveal(double seatMaxX, double width) const
{
    if (progress <= 0.001)
        return 0;
    // A seat ending at the edge is fully visible, one 4 points past it is at 0.6, and one 10
    // points past it is gone.
    return clamp01((revealEdge(width) - seatMaxX) / 10 + 1);
}

void StatusMorph::setWordWidth(double width)
{
    if (m_status.wordWidth == width)
        return;
    m_status.wordWidth = width;
    update();
    Q_EMIT inputsChanged();
}

void StatusMorph::setClosable(bool closable)
{
    if (m_status.closable == closable)
        return;
    m_status.closable = closable;
    update();
    Q_EMIT inputsChanged();
}

void StatusMorph::setLook(const QString& look)
{
    if (m_look == look)
        return;
    m_look = look;
    update();
    Q_EMIT inputsChanged();
}

void StatusMorph::setWidth(double width)
{
    if (m_width == width)
        return;
    m_width = width;
    update();
    Q_EMIT inputsChanged();
}

void StatusMorph::componentComplete()
{
    m_ready = true;
    update();
}

void StatusMorph::update()
{
    const bool open = m_look == QLatin1String("open");
    const double e = StatusMorphFrame::at(m_status, m_width, false).pillWidth;
    // Seen at the pill's width, or open: from now on the row may morph into the bar. A row not
    // laid out yet (no width) has been seen at no width.
    if (m_ready && ((m_width > 0 && m_width <= e + 0.5) || open))
        m_armed = true;
    // An open look lets the row morph even while m_ready is false, though it does not arm the row
    // then.
    m_frame = StatusMorphFrame::at(m_status, m_width, m_armed || open);
    Q_EMIT changed();
}

} // namespace vq
