#pragma once

#include "pill/PillState.h"
#include "pill/bar/BarDrag.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <optional>

namespace vq {

class OverlayWindow;

// Dragging the resting bar to another anchor: a press on the open bar that moves 4 points becomes
// a drag; the bar's mark follows the pointer (BarDrag::markCenter) and targets the place it is
// over; letting go over a place other than the bar's own lands there, anywhere else the bar stays.
// The mark then settles on its place (settling) before the drag is over. Fed by the window's
// presses and releases and by the pointer polling, whose ticks it owns while a drag runs and
// settles. A drag whose button is seen up for 0.25 s without a release, or whose Escape key was
// pressed, ends where it began. Main thread.
class BarDragger : public QObject {
    Q_OBJECT
public:
    enum class Phase {
        idle,
        pressed,
        dragging,
        settling
    };
    // How the mark settles: on a new place, back on its own place after a release there, or back
    // from elsewhere (a release away from every place, or an abandoned drag).
    enum class Settle {
        land,
        stay,
        back
    };

    struct Links {
        // Whether a press may start a drag now (the bar resident and not gliding).
        std::function<bool()> mayDrag;
        // The bar lands at this anchor: it stands there at once and the choice is kept.
        std::function<void(BarAnchor)> land;
        // Polls the pointer at this interval.
        std::function<void(double)> poll;
        // The drag is over: the pointer polling goes back to the bar.
        std::function<void()> ended;
        // The mark settles on the place of `anchor`; `arrived` runs once it is there (the bar then
        // lands). None: it arrives at once.
        std::function<void(BarAnchor anchor, Settle how, std::function<void()> arrived)> settle;
        // A drag or its settling was abandoned: whatever it shows goes at once.
        std::function<void()> abandoned;
    };

    BarDragger(PillState& state, Links links);

    // The window whose pointer and presses drive the drag.
    void attach(OverlayWindow* window);

    // The left button went down on the window / came up again.
    void press();
    void release();
    // One tick of the pointer polling: true while a drag owns the pointer (the tick samples
    // nothing else).
    bool tick();
    // Abandons any drag at once; the anchor stays.
    void cancel();
    // Escape was pressed: a running drag ends where it began.
    void escape();

    // Whether a press at `inPanel` (panel coordinates) may start a drag: the bar open and the
    // point inside its open row.
    bool canPressToDrag(QPointF inPanel) const;

    Phase phase() const { return m_phase; }
    // The mark's centre on the desktop and the place it targets, while a drag runs.
    QPointF mark() const { return m_mark; }
    std::optional<BarAnchor> target() const { return m_target; }
    const BarDrag::Places& places() const { return m_places; }

Q_SIGNALS:
    // The drag began, moved or ended.
    void changed();
    // A press became a drag.
    void began();

private:
    void begin();
    void move();
    void finish(bool cancelled);
    void end();

    PillState& m_state;
    Links m_links;
    QPointer<OverlayWindow> m_window;
    Phase m_phase = Phase::idle;
    QPoint m_pressedAt;
    QRectF m_screen;
    BarDrag::Places m_places;
    QPointF m_mark;
    std::optional<BarAnchor> m_target;
    std::optional<double> m_buttonUpSince;
    int m_settling = 0;
};

} // namespace vq
