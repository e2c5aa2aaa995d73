#pragma once

#include "core/Clock.h"
#include "core/Logger.h"
#include "pill/CursorLedger.h"
#include "pill/PillState.h"
#include "pill/bar/Rects.h"
#include "platform/PointerWatch.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class OverlayWindow;

// The pill panel's pointer: watches where the pointer is, advances the bar by it, publishes the
// control the pointer rests on and the message's detail card, switches between taking clicks and
// letting them through, and shows the hand where a click does something. Main thread.
//
// The window's watch reads the pointer at the poll interval and tells only of a reading that
// differs from the one before, so a pointer that stays where it was costs nothing here. A sample
// is taken then, and on a tick of the poll interval of its own that runs only while a sample with
// the pointer still could find something new: a stage that advances on time alone (the bar's
// label warming up or lingering, the recent sheet's grace, the paste flash, a sheet held open, the
// rest before a tooltip target or a detail card, a drag), or a notified change of the pill since
// the last sample.
class PillPointer : public QObject {
    Q_OBJECT
public:
    struct Links {
        // A note for hang reports (key, value).
        std::function<void(const QString&, const QString&)> breadcrumb;
        // The id of the application in front, for the click log; none when there is none.
        std::function<std::optional<QString>()> frontApp;
        // Gives the keyboard back to the application in front: a click on the window must not
        // leave the focus with it.
        std::function<void()> refocus;
        // The window takes the keyboard now (a composer in the pill).
        std::function<bool()> acceptingKeys;
        // A tick of the polling that a drag of the bar owns: true, and nothing else is sampled.
        std::function<bool()> dragTick;
    };

    static constexpr double kPillInterval = 1.0 / 30;
    // How long the pointer rests before a tooltip target or a detail card shows.
    static constexpr double kRest = 0.2;
    // The translate tooltip and the detail card are this much larger on every side for hover.
    static constexpr double kHoverSlack = 8;
    static constexpr double kCap = 34;

    PillPointer(PillState& state, Links links);
    ~PillPointer() override;

    // The window whose pointer is read and whose input region is set; none: samples do nothing.
    void attach(OverlayWindow* window);

    // Runs the polling at `seconds`; the same interval keeps the running timer.
    void schedulePoll(double seconds);
    // Whether a later sample with the pointer where the last one found it could find something
    // new: a stage that was still waiting at the time that sample saw.
    bool needsTime() const;
    double pollRate() const { return m_pollRate; }
    // One sample of what is on screen: the bar alone, or a pill surface or a card.
    void sample();
    void sampleBar();
    void samplePointer();
    // Stops polling and lets clicks through again.
    void stop();
    // Stops polling and lets go of the window, touching nothing of the model (which is going).
    void halt();

    bool acceptsClicks() const { return m_accepts; }
    // The pill control under a point of the panel.
    std::optional<PillTarget> pillTarget(QPointF p) const;
    bool wantsHand(QPointF p) const;
    // What is under the pointer, for the log: "bar <button>", "elsewhere", or "sheet <sheet> or
    // elsewhere".
    QString describeTarget(QPointF p) const;
    // The surface is one of the bar's own shapes (waking, resting, open, or a status on the bar).
    static bool isBarShape(const SurfaceState& surface);

Q_SIGNALS:
    // The bar has just opened under the pointer.
    void barOpened();

private Q_SLOTS:
    // A notified change of the pill: the next tick samples it.
    void pillChanged();

private:
    // What a pointer sample found of the bar: where it takes clicks, and whether the pointer is there.
    struct BarHit {
        QList<QRectF> rects;
        bool hit = false;
    };
    // A rounded part of what is drawn.
    struct RoundedShape {
        QRectF rect;
        double corner = 0;
        bool operator==(const RoundedShape& o) const { return rects::same(rect, o.rect) && corner == o.corner; }
    };

    PointerWatch& watch();
    // Samples on the newest reading of the watch.
    void tick();
    // Runs the tick of its own while needsTime() or a change waits, else stops it.
    void keepTime();
    void followPill();
    void stopTicks();
    QPointF pointerInPanel() const;
    BarHit advanceBar(QPointF p);
    // The layout of the surface on screen now; worked out again only when the surface or the
    // bar's layout changed since the last sample.
    const SurfaceSpec& spec();
    // The region of the rects where clicks are taken (the last one again for the same rects).
    QRegion regionOf(const QList<QRectF>& rects);
    void updateHover(QPointF p);
    void acceptClicks(bool accept, const QRegion& region, QPointF p);
    void showHand(bool hand);
    void settleCursor();
    void logClick();
    void refocusLater();
    // What is drawn now, for a window that cannot be transparent: `spec`, the bar's `hitRects`
    // and the cards.
    QRegion drawnRegion(const SurfaceSpec& spec, const QList<QRectF>& hitRects);
    // The largest corner of the cards over the surface (the coach's and the translation cards),
    // and the width of their hairline edge.
    static constexpr double kCardCorner = 20;
    static constexpr double kCardEdge = 1;

    PillState& m_state;
    Links m_links;
    QPointer<OverlayWindow> m_window;
    Logger m_log{QStringLiteral("PillPanel")};
    Logger m_cursorLog{QStringLiteral("Cursor")};
    CursorLedger m_cursor;
    std::unique_ptr<PointerWatch> m_watch;
    // The tick of its own, and its interval.
    Clock::TimerId m_timeTick = 0;
    double m_timeTickRate = 0;
    double m_pollRate = 0;
    bool m_changed = false;
    bool m_dragging = false;
    // The time the last sample saw: every stage it advanced, and what needsTime() says of them.
    double m_sampledAt = 0;
    // The reading a watch's tick samples; none: the window is asked.
    std::optional<QPoint> m_reading;
    bool m_accepts = false;
    std::optional<std::pair<PillTarget, double>> m_resting;
    struct LaidOut {
        SurfaceState surface;
        BarLayout layout;
        SurfaceSpec spec;
    };
    std::optional<LaidOut> m_spec;
    QList<QRectF> m_clickRects;
    QRegion m_clickRegion;
    QList<RoundedShape> m_drawnShapes;
    QRegion m_drawn;
    std::optional<double> m_messageRestSince;
};

} // namespace vq
