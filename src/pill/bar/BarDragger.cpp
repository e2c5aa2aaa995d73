/*
 * Runs a bar drag as a state machine that goes from idle through pressed and dragging to settling
 * and back to idle. press arms it, tick polls the window and starts or moves the drag, and
 * release, escape or a missed release sends it through finish. finish hands the mark to the settle
 * link, whose callback closes the drag through end and only then lands the bar. cancel skips the
 * settling.
 */
#include "pill/bar/BarDragger.h"

#include "core/Clock.h"
#include "pill/bar/BarState.h"
#include "pill/bar/FloatBar.h"
#include "platform/OverlayWindow.h"

#include <QLineF>

namespace vq {

BarDragger::BarDragger(PillState& state, Links links) : m_state(state), m_links(std::move(links)) { }

void BarDragger::attach(OverlayWindow* window) { m_window = window; }

bool BarDragger::canPressToDrag(QPointF inPanel) const
{
    // An unset mayDrag link permits the drag.
    if (m_links.mayDrag && !m_links.mayDrag())
        return false;
    if (m_state.surface().kind() != SurfaceState::Kind::open)
        return false;
    const BarLayout layout = m_state.bar().barLayout();
    const double width = FloatBar::openWidth(std::nullopt);
    // The anchor point lies on the bar's bottom edge, so the row reaches upwards from it and is
    // shifted left by the anchor's share of the width.
    const QRectF row(layout.point.x() - anchorFraction(layout.anchor) * width, layout.point.y() - FloatBar::kOpenHeight,
                     width, FloatBar::kOpenHeight);
    return row.contains(inPanel);
}

void BarDragger::press()
{
    // A new press must not disturb a running drag or a mark still settling.
    if (!m_window || m_phase == Phase::dragging || m_phase == Phase::settling)
        return;
    const QPoint at = m_window->pointer();
    const bool may = canPressToDrag(QPointF(at - m_window->geometry().topLeft()));
    m_phase = may ? Phase::pressed : Phase::idle;
    m_pressedAt = at;
}

void BarDragger::release()
{
    if (m_phase == Phase::pressed)
        m_phase = Phase::idle;
    else if (m_phase == Phase::dragging)
        finish(false);
}

bool BarDragger::tick()
{
    if (!m_window)
        return false;
    switch (m_phase) {
    case Phase::idle: return false;
    // The mark's settling owns the pointer.
    case Phase::settling: return true;
    case Phase::pressed:
        // The button may have come up without release() being called; the press is then dropped
        // and the tick is left to the bar.
        if (!m_window->leftButtonDown()) {
            m_phase = Phase::idle;
            return false;
        }
        if (QLineF(m_pressedAt, m_window->pointer()).length() >= BarDrag::kDragThreshold) {
            begin();
            return true;
        }
        // Polled quickly while the press may still become a drag.
        m_links.poll(BarDrag::kPollInterval);
        return true;
    case Phase::dragging: {
        const double now = Clock::shared().uptimeSeconds();
        if (m_window->leftButtonDown()) {
            m_buttonUpSince.reset();
        } else {
            // Only the first tick with the button up sets the time. Seen up at 10.00, the drag is
            // cancelled by the first tick at or after 10.25, unless the button is seen down again
            // before that.
            if (!m_buttonUpSince)
                m_buttonUpSince = now;
            if (now - *m_buttonUpSince >= BarDrag::kMissedReleaseGrace) {
                finish(true);
                return true;
            }
        }
        move();
        return true;
    }
    }
    return false;
}

void BarDragger::begin()
{
    // Without a work area there are no places to compute, so the press is dropped before anything
    // has changed.
    const std::optional<QRect> area = m_window->workArea();
    if (!area) {
        m_phase = Phase::idle;
        return;
    }
    m_phase = Phase::dragging;
    // The control under the press sees it end far away, so it does not take it for a click.
    m_window->abandonPress();
    if (m_state.bar().barModel().sheet) {
        m_state.bar().barModel().sheet.reset();
        m_state.bar().publishBar(Clock::shared().uptimeSeconds());
    }
    // The mark is kept inside the work area, clear of the desktop's panels.
    m_screen = QRectF(*area);
    m_places = BarDrag::places(QRectF(*area), QSizeF(OverlayWindow::kWidth, OverlayWindow::kHeight));
    m_target.reset();
    m_buttonUpSince.reset();
    m_state.bar().setBarDragging(true);
    m_links.poll(BarDrag::kPollInterval);
    move();
    Q_EMIT began();
}

void BarDragger::move()
{
    m_mark = BarDrag::markCenter(QPointF(m_window->pointer()), m_screen);
    // Passing the previous target in gives it the longer holding reach.
    m_target = BarDrag::target(m_mark, m_places, BarDrag::kReach, m_target);
    Q_EMIT changed();
}

void BarDragger::finish(bool cancelled)
{
    if (m_phase != Phase::dragging)
        return;
    const BarAnchor current = m_state.bar().barAnchor();
    const std::optional<BarAnchor> target = cancelled ? std::nullopt : m_target;
    // No target means back, the bar's own anchor means stay, and another anchor means land. A
    // cancelled drag has its target dropped above, so it goes back.
    const Settle how = !target ? Settle::back : *target == current ? Settle::stay : Settle::land;
    const BarAnchor anchor = how == Settle::land ? *target : current;
    m_phase = Phase::settling;
    m_buttonUpSince.reset();
    Q_EMIT changed();
    // Numbers this settling, so that a late callback from an earlier, cancelled one cannot end a
    // newer drag.
    const int settling = ++m_settling;
    QPointer<BarDragger> self(this);
    auto arrived = [self, settling, how, anchor] {
        // The callback may run after the dragger is gone, after cancel or a second time; end()
        // leaves the settling phase, so a repeat stops here.
        if (!self || self->m_phase != Phase::settling || self->m_settling != settling)
            return;
        self->end();
        if (how == Settle::land)
            self->m_links.land(anchor);
        self->m_links.ended();
    };
    if (m_links.settle)
        m_links.settle(anchor, how, std::move(arrived));
    else
        arrived();
}

void BarDragger::escape()
{
    if (m_phase == Phase::dragging)
        finish(true);
}

void BarDragger::end()
{
    m_phase = Phase::idle;
    m_target.reset();
    m_buttonUpSince.reset();
    m_state.bar().restBar();
    m_state.bar().setBarDragging(false);
    Q_EMIT changed();
}

void BarDragger::cancel()
{
    if (m_phase == Phase::pressed)
        m_phase = Phase::idle;
    if (m_phase != Phase::dragging && m_phase != Phase::settling)
        return;
    // Called only if something was on show. Neither land nor ended runs on this path, and the
    // pending arrival is ignored once end() has set the phase to idle.
    if (m_links.abandoned)
        m_links.abandoned();
    end();
}

} // namespace vq
