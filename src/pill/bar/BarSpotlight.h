#pragma once

#include "core/Clock.h"
#include "pill/bar/BarDrag.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace vq {

class OverlayWindow;

// The dimming over the whole screen that shows where the bar is or can go, in a window of its own
// above the pill that never takes a click. `play` dims the screen but for a soft hole that follows
// the bar for 1.55 s, then fades; a drag dims it but for a soft hole at each of the three places
// and lifts the bar's mark to the pointer, and ends by landing the mark on a place or sending it
// back. Any click or key press ends the dimming at once after a play and after a landing (the
// press still reaches its target). Without a compositor nothing is shown: the dim would draw
// opaque. Runs on the shared clock, a tick per frame while something shows and nothing at rest.
// Coordinates: the desktop's (y down); the view reads the window's own. Main thread.
class BarSpotlight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pill panel")
    Q_PROPERTY(bool dragging READ isDragging NOTIFY shapeChanged)
    Q_PROPERTY(double alpha READ alpha NOTIFY frameChanged)
    Q_PROPERTY(double holesOpacity READ holesOpacity NOTIFY frameChanged)
    Q_PROPERTY(QPointF markCenter READ markCenter NOTIFY frameChanged)
    Q_PROPERTY(double markSize READ markSize NOTIFY frameChanged)
    Q_PROPERTY(double markAlpha READ markAlpha NOTIFY frameChanged)
public:
    struct Links {
        // The full-screen window, made the first time something shows.
        std::function<std::unique_ptr<OverlayWindow>()> makeWindow;
        // Whether a compositor runs now (none: assumed).
        std::function<bool()> composited;
        // Whether clicks and key presses anywhere are to be reported to pressSeen() now.
        std::function<void(bool)> watchPresses;
        // Whether the desktop asks for reduced motion now (none: it does not): the mark then
        // jumps to the pointer, its place or back in one tick; the fades are unchanged.
        std::function<bool()> reduceMotion;
    };

    static constexpr double kFadeIn = 0.2;
    static constexpr double kFadeOut = 0.45;
    static constexpr double kPlaySeconds = 1.55;
    static constexpr double kLandedWait = 1.2;
    static constexpr double kSoftEdge = 26;
    static constexpr double kMinPlayRadius = 60;
    static constexpr double kSeatMark = 16;
    static constexpr double kLiftedMark = 36;
    static constexpr double kLeavingMark = 18;
    static constexpr double kLift = 0.2;
    static constexpr double kMarkFade = 0.15;
    static constexpr double kSmoothing = 0.05;
    static constexpr qint64 kTickMs = 16;
    // #080C0A at 0.62.
    static QColor dimColor();

    // One place's hole: its centre (window coordinates) and light.
    using Hole = QPair<QPointF, BarDrag::Light>;
    // The dim with the holes cut out, one pixel per point: each hole clear to its light's clear
    // inside its radius, back to the full dim over kSoftEdge beyond it. A hole whose clear is
    // 0.001 or less cuts nothing. A null image when it cannot be made.
    static QImage holesImage(QSizeF size, const QList<Hole>& holes);
    // The radius of play's clear hole around a bar `width` wide.
    static double playRadius(double width) { return std::max(0.75 * width, kMinPlayRadius); }

    explicit BarSpotlight(Links links, QObject* parent = nullptr);
    ~BarSpotlight() override;

    // Dims the screen of frame `screen` but for a hole around the bar, `bar()` on the desktop (none:
    // the hole stays where it was).
    void play(const QRect& screen, std::function<std::optional<QRectF>()> bar);
    // Removes everything at once; no callback runs.
    void stop();
    // Three holes at `places` (desktop), the mark lifting from `seat` to `mark`.
    void beginDrag(const QRect& screen, const BarDrag::Places& places, const QRectF& seat, QPointF mark);
    // The mark moved to `mark` (desktop), targeting `target`.
    void follow(QPointF mark, std::optional<BarAnchor> target);
    // The mark lands on the place of `anchor`; `opened` runs when it arrived. The dim stays with
    // that hole for a while.
    void land(BarAnchor anchor, std::function<void()> opened);
    // The mark goes back to the place of `anchor` (`stay`: the bar never left it) and the dim goes;
    // `opened` runs when it arrived.
    void springBack(BarAnchor anchor, bool stay, std::function<void()> opened);
    // A click or key press somewhere: ends a play or a landing's wait at once.
    void pressSeen();

    bool isShown() const { return m_window != nullptr; }
    bool isDragging() const { return m_dragging; }
    bool isTicking() const { return m_timer != 0; }
    bool endsOnPress() const { return m_endsOnPress; }
    double alpha() const { return m_alpha; }
    double holesOpacity() const { return m_holesOpacity; }
    QPointF markCenter() const { return m_mark.center; }
    double markSize() const { return m_mark.size; }
    double markAlpha() const { return m_mark.alpha; }
    // The frame of the screen dimmed now (desktop).
    QRect screen() const { return m_screen; }
    // The holes as drawn now.
    const QImage& holes() const { return m_holes; }
    // The part of holes() the last holesChanged redrew (image pixels): the whole image when the
    // drag began, else only around the holes whose lights changed.
    QRect holesChangedRect() const { return m_holesChanged; }
    const QMap<BarAnchor, BarDrag::Light>& lights() const { return m_lights; }
    // The place the dragged mark targets.
    std::optional<BarAnchor> target() const { return m_target; }
    // play's hole: its centre (window coordinates) and radius, none before the bar was found.
    std::optional<QPointF> playCentre() const { return m_playCentre; }
    double playHoleRadius() const { return m_playRadius; }
    // The length of the screen's diagonal: play's gradient reaches this far.
    double reach() const;
    OverlayWindow* window() const { return m_window.get(); }

Q_SIGNALS:
    // Drag holes or play's gradient.
    void shapeChanged();
    // The holes image or play's hole changed.
    void holesChanged();
    // The mark, the opacities.
    void frameChanged();

private:
    // Without a window or a place for the anchor, runs the callback and stops; true then.
    bool endsAtOnce(BarAnchor anchor, const std::function<void()>& opened);
    struct Mark {
        QPointF center;
        double size = 0;
        double alpha = 1;
    };
    struct MarkMove {
        Mark from;
        Mark to;
        double start = 0;
        double duration = 0;
        std::function<double(double)> progress;
        std::function<void()> done;
    };
    struct Fade {
        double from = 0;
        double to = 1;
        double start = 0;
        double duration = 0;
        bool easeIn = false;
        double at(double now) const;
        bool over(double now) const { return now - start >= duration - 1e-6; }
    };

    bool show(const QRect& screen, bool dragging);
    void armEnding(double after, int generation);
    void setEndsOnPress(bool on);
    void schedule();
    void wake();
    // A mark move's duration: none while the desktop asks for reduced motion.
    double paced(double seconds) const;
    void tick();
    void tickMark(double now);
    void tickLights(double now);
    void placePlayHole();
    void drawHoles();
    // Redraws only the squares of the holes at `anchors` (their light reaching `reach` beyond
    // either its old or its new radius), as holesImage would draw them.
    void redrawHoles(const QList<QPair<BarAnchor, double>>& changed);
    QList<Hole> currentHoles() const;
    double now() const { return Clock::shared().uptimeSeconds(); }
    QPointF inWindow(QPointF desktop) const { return desktop - QPointF(m_screen.topLeft()); }

    Links m_links;
    std::unique_ptr<OverlayWindow> m_window;
    Clock::TimerId m_timer = 0;
    int m_generation = 0;
    QRect m_screen;
    bool m_dragging = false;
    bool m_endsOnPress = false;

    // play
    std::function<std::optional<QRectF>()> m_bar;
    double m_playStart = 0;
    std::optional<QPointF> m_playCentre;
    double m_playRadius = kMinPlayRadius;

    // the window's and the holes' opacities
    double m_alpha = 0;
    Fade m_alphaFade;
    std::optional<double> m_endAt;
    int m_endGeneration = 0;
    bool m_fadingOut = false;
    double m_holesOpacity = 1;
    std::optional<Fade> m_holesFade;

    // drag
    BarDrag::Places m_places;
    QMap<BarAnchor, BarDrag::Light> m_lights;
    QMap<BarAnchor, BarDrag::Light> m_lightGoals;
    double m_lastTick = 0;
    Mark m_mark;
    std::optional<MarkMove> m_move;
    std::optional<BarAnchor> m_target;
    QImage m_holes;
    QRect m_holesChanged;
};

} // namespace vq
