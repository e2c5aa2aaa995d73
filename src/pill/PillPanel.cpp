/*
 * Runs the overlay window that shows the pill: makes it on first need, places it by the bar's
 * anchor, and reveals, glides, fades and hides it. Changes of the session flag in PillState lead
 * to present or dismiss, and show and hide reach the window through that flag. Window presses go
 * to the dragger, whose callbacks come back here to move the bar, steer the spotlight and restart
 * pointer polling. Delayed reveals, moves and fades remember m_fadeGeneration and give up when a
 * newer change has raised it.
 */
#include "pill/PillPanel.h"

#include "pill/bar/BarState.h"
#include "pill/bar/FloatBar.h"
#include "pill/messages/DetailActions.h"
#include "pill/sheets/MicDrawerModel.h"
#include "pill/sheets/TranslateMode.h"
#include "pill/surface/CardState.h"
#include "pill/surface/SurfaceLayout.h"
#include "pill/surface/SurfaceMetrics.h"
#include "platform/KeyCodes.h"
#include "platform/OverlayWindow.h"

#include <QUrl>

#include <cmath>

namespace vq {

// The initializers of m_pointer and m_drag read or capture m_links and each other, so m_links must
// be declared first, and neither may call back before both are built.
PillPanel::PillPanel(PillState& state, Links links)
    : m_state(&state)
    , m_links(std::move(links))
    , m_pointer(state,
                {m_links.breadcrumb, [this] { return frontAppId(); }, [this] { refocusFront(); },
                 [this] { return m_acceptingKeys; }, [this] { return m_drag.tick(); }})
    , m_drag(state,
             {[this] { return m_state->bar().barResident() && !isGliding(); },
              [this](BarAnchor anchor) { landDraggedBar(anchor); },
              [this](double seconds) { m_pointer.schedulePoll(seconds); }, [this] { endBarDrag(); },
              [this](BarAnchor anchor, BarDragger::Settle how, std::function<void()> arrived) {
                  settleDrag(anchor, how, std::move(arrived));
              },
              [this] {
                  if (m_spotlight)
                      m_spotlight->stop();
              }})
{
    // Without a window maker there is no spotlight, and each use of m_spotlight has to allow for
    // null.
    if (m_links.makeSpotlightWindow) {
        BarSpotlight::Links spot;
        spot.makeWindow = m_links.makeSpotlightWindow;
        spot.composited = m_links.composited;
        spot.watchPresses = [this](bool) { updatePressWatch(); };
        spot.reduceMotion = m_links.reduceMotion;
        m_spotlight = std::make_unique<BarSpotlight>(std::move(spot));
    }
    connect(&m_drag, &BarDragger::began, this, &PillPanel::beginSpotlightDrag);
    connect(&m_drag, &BarDragger::changed, this, [this] {
        // Only a live drag moves the spotlight from here; while settling, settleDrag has already
        // handed it its destination.
        if (m_spotlight && m_drag.phase() == BarDragger::Phase::dragging)
            m_spotlight->follow(m_drag.mark(), m_drag.target());
        updatePressWatch();
        noteDrag();
    });
    connect(&state, &PillState::isSessionShownChanged, this, [this] {
        if (m_state->isSessionShown())
            present();
        else
            dismiss();
    });
    connect(&state.bar(), &BarState::barResidentChanged, this, [this] {
        if (!m_state->bar().barResident())
            m_drag.cancel();
    });
    followWorkspaceDuringDrags();
    // The session owns the model and may go first: the window goes with it.
    connect(&state, &QObject::destroyed, this, [this] {
        // By now only the QObject base of the state is left, so the teardown must not read the
        // state.
        if (m_spotlight)
            m_spotlight->stop();
        m_pointer.halt();
        stopGlide();
        disconnect(m_firstFrame);
        m_window.reset();
    });
}

PillPanel::~PillPanel()
{
    // The timer callbacks capture this, so neither may outlive the panel.
    for (Clock::TimerId t : {m_fadeTimer, m_glideTimer})
        if (t)
            Clock::shared().cancelTimer(t);
    disconnect(m_firstFrame);
    // m_drag is a member and outlives this body; with its signals cut, it cannot call handlers
    // here while the rest is torn down.
    disconnect(&m_drag, nullptr, this, nullptr);
    m_spotlight.reset();
    // Ends a watch that is still on, so that each watchPresses(true) is matched by a false.
    if (m_watchingPresses && m_links.watchPresses)
        m_links.watchPresses(false);
}

OverlayWindow& PillPanel::ensureWindow()
{
    if (!m_window) {
        m_window = m_links.makeWindow();
        // The window shows the pill's view with what the features above the pill draw in it
        // (pill/panel/PillWindow.qml); the module's files sit under the engine's default import
        // folder in the resources.
        QVariantMap properties{{QStringLiteral("pill"), QVariant::fromValue(m_state.data())},
                               {QStringLiteral("translate"), QVariant::fromValue(m_links.translate)},
                               {QStringLiteral("actions"), QVariant::fromValue(m_links.actions)},
                               {QStringLiteral("micPicker"), QVariant::fromValue(m_links.micPicker)},
                               {QStringLiteral("opaque"), m_links.composited && !m_links.composited()}};
        // Entries of sheets replace those above that have the same key.
        properties.insert(m_links.sheets);
        m_window->setContent(
            QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/PillPanel/pill/panel/PillWindow.qml")),
            properties);
        m_pointer.attach(m_window.get());
        m_drag.attach(m_window.get());
        connect(m_window.get(), &OverlayWindow::pressed, this, [this] {
            m_drag.press();
            if (m_links.touched)
                m_links.touched();
        });
        connect(m_window.get(), &OverlayWindow::released, this, [this] { m_drag.release(); });
        // The person put the focus elsewhere: it stays where they put it.
        connect(m_window.get(), &OverlayWindow::keyboardLost, this, [this] { endTyping(false); });
        connect(m_window.get(), &OverlayWindow::screensChanged, this, [this] {
            // The drag was begun against the old screens, so it ends before the window is placed
            // anew.
            m_drag.cancel();
            if (m_window->isVisible())
                position();
            Q_EMIT screensChanged();
        });
    }
    return *m_window;
}

void PillPanel::prepare()
{
    if (m_window)
        return;
    // Makes the window before it is needed, so that the first present does not bear the cost; a
    // window that exists is left alone.
    ensureWindow().drawAhead();
}

QPoint PillPanel::origin(const BarLayout& layout, const QRect& area)
{
    // layout.point lies in window coordinates. With the outer edge at 1000 on the desktop and
    // point.x at 300, the window's left side goes to 700.
    const double x = layout.outerEdgeX(QRectF(area)) - layout.point.x();
    // Added up by hand because QRect::bottom() is one less than y plus height.
    const int bottom = area.y() + area.height() - kBottomGap;
    return {int(std::lround(x)), bottom - OverlayWindow::kHeight};
}

void PillPanel::position()
{
    // A glide still running would overwrite the new geometry at its next tick.
    stopGlide();
    OverlayWindow& window = ensureWindow();
    const std::optional<QRect> area = window.workArea();
    if (!area)
        return;
    window.setGeometry(
        QRect(origin(m_state->bar().barLayout(), *area), QSize(OverlayWindow::kWidth, OverlayWindow::kHeight)));
}

// Moves the bar to another anchor in three steps: the content turns transparent, the state takes
// the anchor, and a queued call shows the window with its surface where it stood and glides it to
// its place.
void PillPanel::moveToAnchor(BarAnchor anchor)
{
    m_drag.cancel();
    stopGlide();
    const std::optional<QRect> area = m_window ? m_window->workArea() : std::nullopt;
    // Off screen, or without a work area, only the state changes; present and dismiss place the
    // window when they next bring it up.
    if (!isVisible() || !area) {
        m_state->bar().setBarAnchor(anchor);
        return;
    }
    const SurfaceState surface = m_state->surface();
    const QPoint now = m_window->geometry().topLeft();
    // Taken with the old layout, so it must come before setBarAnchor.
    const QRectF before = SurfaceLayout::spec(surface, m_state->bar().barLayout()).frame.translated(now);
    const BarLayout next = BarLayout::make(anchor);
    const QPoint target = origin(next, *area);
    const QRectF after = SurfaceLayout::spec(surface, next).frame.translated(target);
    // The surface first stays where it stood, then glides.
    const QPoint start(target.x() + int(std::lround(before.center().x() - after.center().x())), target.y());
    // The bar glides away from under the pointer, so an open sheet is held until the glide is over
    // and a little longer.
    if (m_state->bar().barModel().sheet)
        m_state->bar().barModel().heldOpenUntil = Clock::shared().uptimeSeconds() + SurfaceMetrics::kGlideSeconds +
            kSheetHeldAfterGlide;
    // Makes a queued reveal stale. Its callback then returns before clearing m_revealPending, so
    // the flag is cleared here.
    const int generation = ++m_fadeGeneration;
    m_revealPending = false;
    m_window->setContentOpacity(0, 0);
    m_state->bar().setBarAnchor(anchor);
    // The views lay the bar out at the new anchor before it shows again.
    QMetaObject::invokeMethod(
        this,
        [this, generation, start, target] {
            // A later present, dismiss, fade or move has taken charge of opacity and place.
            if (generation != m_fadeGeneration || !isVisible())
                return;
            m_window->setGeometry(QRect(start, QSize(OverlayWindow::kWidth, OverlayWindow::kHeight)));
            m_window->setContentOpacity(1, 0);
            playSpotlight();
            // With reduced motion the bar stands at its new place at once.
            if (m_links.reduceMotion && m_links.reduceMotion())
                m_window->setGeometry(QRect(target, QSize(OverlayWindow::kWidth, OverlayWindow::kHeight)));
            else
                glide(start, target);
        },
        Qt::QueuedConnection);
}

void PillPanel::landDraggedBar(BarAnchor anchor)
{
    m_state->bar().setBarAnchor(anchor);
    position();
    // Sent last, when the state and the window already have the new anchor.
    Q_EMIT anchorDropped(anchor);
}

void PillPanel::settleDrag(BarAnchor anchor, BarDragger::Settle how, std::function<void()> arrived)
{
    // With nothing to animate, the drag is told at once that the mark has arrived.
    if (!m_spotlight)
        return arrived();
    switch (how) {
    case BarDragger::Settle::land: return m_spotlight->land(anchor, std::move(arrived));
    case BarDragger::Settle::stay: return m_spotlight->springBack(anchor, true, std::move(arrived));
    case BarDragger::Settle::back: return m_spotlight->springBack(anchor, false, std::move(arrived));
    }
}

void PillPanel::beginSpotlightDrag()
{
    if (!m_spotlight || !m_window)
        return;
    const std::optional<QRect> screen = m_window->screenFrame();
    if (!screen)
        return;
    // The button's rectangle is in window coordinates; the spotlight works on the desktop, hence
    // the shift by the window's corner.
    const QRectF seat = FloatBar::buttonRect(ButtonID::mark, m_state->bar().barLayout(), std::nullopt)
                            .translated(m_window->geometry().topLeft());
    m_spotlight->beginDrag(*screen, m_drag.places(), seat, m_drag.mark());
}

std::optional<QRectF> PillPanel::surfaceOnDesktop() const
{
    if (!m_window || !m_state)
        return std::nullopt;
    return SurfaceLayout::spec(m_state->surface(), m_state->bar().barLayout())
        .frame.translated(m_window->geometry().topLeft());
}

void PillPanel::playSpotlight()
{
    if (!m_spotlight || !m_window)
        return;
    const std::optional<QRect> screen = m_window->screenFrame();
    if (!screen)
        return;
    // Passed as a function, not a rectangle, so that each call reads where the window is at that
    // moment, also in mid-glide. The QPointer covers a call that comes after the panel is gone.
    m_spotlight->play(*screen, [panel = QPointer<PillPanel>(this)]() -> std::optional<QRectF> {
        return panel ? panel->surfaceOnDesktop() : std::nullopt;
    });
}

void PillPanel::pressSeen(bool key, quint16 keyCode)
{
    if (key && keyCode == KeyCode::escape)
        m_drag.escape();
    if (m_spotlight)
        m_spotlight->pressSeen();
}

void PillPanel::updatePressWatch()
{
    // Escape during a drag; any press while the spotlight waits for one.
    const bool wanted = m_drag.phase() == BarDragger::Phase::dragging || (m_spotlight && m_spotlight->endsOnPress());
    // The link hears of changes only, so on and off alternate however often the drag or the
    // spotlight reports.
    if (wanted == m_watchingPresses)
        return;
    m_watchingPresses = wanted;
    if (m_links.watchPresses)
        m_links.watchPresses(wanted);
}

void PillPanel::noteDrag()
{
    // "true" while the mark follows the pointer, "settling" while it goes to its place, "false"
    // once the drag is over or abandoned.
    const BarDragger::Phase phase = m_drag.phase();
    const QString note = phase == BarDragger::Phase::dragging ? QStringLiteral("true")
        : phase == BarDragger::Phase::settling                ? QStringLiteral("settling")
        : m_dragNote.isEmpty()                                ? QString()
                                                              : QStringLiteral("false");
    // One drag writes "true", "settling" and "false" once each, however many changes the dragger
    // signals. Before the first drag the note is empty and nothing is written.
    if (note == m_dragNote || note.isEmpty())
        return;
    m_dragNote = note;
    if (m_links.breadcrumb)
        m_links.breadcrumb(QStringLiteral("barDragging"), note);
}

void PillPanel::endBarDrag()
{
    if (!isVisible() || !m_state->bar().barResident())
        return;
    // Polling resumes to suit what is on screen: a bare bar uses the bar model's interval and
    // sampleBar, while a card or another surface uses the pill's interval.
    if (PillPointer::isBarShape(m_state->surface()) && !m_state->cardOnScreen()) {
        if (m_state->isPointerOver())
            m_state->setPointerOver(false);
        m_pointer.schedulePoll(m_state->bar().barModel().pollInterval);
        m_pointer.sampleBar();
        return;
    }
    m_pointer.schedulePoll(PillPointer::kPillInterval);
    m_pointer.sample();
}

void PillPanel::glide(QPoint from, QPoint to)
{
    stopGlide();
    const double startedAt = Clock::shared().uptimeSeconds();
    // Each timer fires once and glideTick starts the next. The id is zeroed first, so that
    // stopGlide does not cancel a timer that has already fired.
    m_glideTimer = Clock::shared().startTimer(kGlideTickMs, [this, from, to, startedAt] {
        m_glideTimer = 0;
        glideTick(from, to, startedAt);
    });
}

void PillPanel::glideTick(QPoint from, QPoint to, double startedAt)
{
    if (!m_window)
        return;
    // Progress comes from the clock, not from a count of ticks, so late ticks make the glide
    // coarser but not longer.
    const double elapsed = Clock::shared().uptimeSeconds() - startedAt;
    const QSize size(OverlayWindow::kWidth, OverlayWindow::kHeight);
    // The last tick sets the target itself, so no rounding is left in the final place.
    if (elapsed >= SurfaceMetrics::kGlideSeconds) {
        m_window->setGeometry(QRect(to, size));
        return;
    }
    const double p = SurfaceMetrics::glideProgress(elapsed);
    // At a progress of 0.5, a glide from x 100 to x 300 stands at 200.
    const QPointF at = QPointF(from) + QPointF(to - from) * p;
    m_window->setGeometry(QRect(at.toPoint(), size));
    m_glideTimer = Clock::shared().startTimer(kGlideTickMs, [this, from, to, startedAt] {
        m_glideTimer = 0;
        glideTick(from, to, startedAt);
    });
}

void PillPanel::stopGlide()
{
    if (m_glideTimer)
        Clock::shared().cancelTimer(m_glideTimer);
    m_glideTimer = 0;
}

bool PillPanel::isVisible() const { return m_window && m_window->isVisible(); }

// Takes the window off the screen but leaves the session flag as it is.
void PillPanel::orderOut()
{
    m_drag.cancel();
    m_pointer.stop();
    if (m_window)
        m_window->orderOut();
}

void PillPanel::show() { m_state->setSessionShown(true); }

void PillPanel::beginTyping()
{
    if (m_acceptingKeys)
        return;
    if (m_links.workspace) {
        // Asked before the window takes the keyboard, while the interrupted application is still
        // in front. If that is this process, nothing is kept to give the focus back to.
        std::optional<RunningApp> front = m_links.workspace->frontApplication();
        if (front && front->pid != m_links.ownPid)
            m_interruptedApp = std::move(front);
    }
    m_acceptingKeys = true;
    OverlayWindow& window = ensureWindow();
    window.orderIn();
    window.takeKeyboard();
}

void PillPanel::endTyping(bool giveBack)
{
    if (!m_acceptingKeys)
        return;
    // Cleared before the keyboard is released: should that come back as keyboardLost, the nested
    // call returns at once and the focus is still given back below.
    m_acceptingKeys = false;
    std::optional<RunningApp> interrupted = std::exchange(m_interruptedApp, std::nullopt);
    m_state->card().setComposerFocused(false);
    if (m_window)
        m_window->releaseKeyboard();
    // giveBack is false when the focus was lost from outside; activating the old application would
    // then undo the person's choice.
    if (giveBack && interrupted && m_links.workspace)
        m_links.workspace->activate(*interrupted);
}

void PillPanel::followWorkspaceDuringDrags()
{
    connect(&m_drag, &BarDragger::began, this, [this] { m_dragFront = frontPid(); });
    if (!m_links.workspace)
        return;
    // Another application coming forward, or another desktop, ends a drag where it began.
    connect(m_links.workspace, &Workspace::frontApplicationChanged, this, [this] {
        const BarDragger::Phase phase = m_drag.phase();
        // The signal alone is not enough: the drag goes on while the process in front is the one
        // it began with.
        if ((phase == BarDragger::Phase::dragging || phase == BarDragger::Phase::settling) && frontPid() != m_dragFront)
            m_drag.cancel();
    });
    connect(m_links.workspace, &Workspace::currentDesktopChanged, this, [this] { m_drag.cancel(); });
    // The person left the session (sleep, another user, the screen saver): nothing is dragged.
    connect(m_links.workspace, &Workspace::sessionAway, this, [this] { m_drag.cancel(); });
}

std::optional<qint64> PillPanel::frontPid() const
{
    if (!m_links.workspace)
        return std::nullopt;
    const std::optional<RunningApp> front = m_links.workspace->frontApplication();
    return front ? std::optional(front->pid) : std::nullopt;
}

std::optional<QString> PillPanel::frontAppId() const
{
    if (!m_links.workspace)
        return std::nullopt;
    const std::optional<RunningApp> front = m_links.workspace->frontApplication();
    if (!front || front->id.isEmpty())
        return std::nullopt;
    return front->id;
}

void PillPanel::refocusFront()
{
    // While the composer takes keys, bringing another application forward would take the keyboard
    // from it.
    if (m_acceptingKeys || !m_links.workspace)
        return;
    const std::optional<RunningApp> front = m_links.workspace->frontApplication();
    if (front && front->pid != m_links.ownPid)
        m_links.workspace->activate(*front);
}

void PillPanel::hide()
{
    // Comes before the flag, whose change leads to dismiss and may take the window off the screen
    // while it still holds the keyboard.
    endTyping(true);
    m_state->setSessionShown(false);
    m_state->setPhase(PillPhase::idle());
}

void PillPanel::present()
{
    m_drag.cancel();
    OverlayWindow& window = ensureWindow();
    if (!PillPointer::isBarShape(m_state->surface()))
        m_state->bar().restBar();
    ++m_fadeGeneration;
    // A visible window can still be transparent with its reveal queued. Raising the generation has
    // just made that reveal stale, so a new one is needed.
    const bool needsReveal = !window.isVisible() || m_revealPending;
    window.setContentOpacity(needsReveal ? 0 : 1, 0);
    // Placed before it is ordered in, so that it does not appear at its old spot first.
    position();
    window.orderIn();
    m_pointer.schedulePoll(PillPointer::kPillInterval);
    m_pointer.sample();
    mark(kOrderedIn);
    // The content is already showing, so there is no reveal to mark and the next frame drawn
    // counts as the first.
    if (!needsReveal) {
        watchFirstFrame();
        return;
    }
    revealLater(true);
}

void PillPanel::revealLater(bool withMarks)
{
    m_revealPending = true;
    // Taken without raising it, so callers raise the generation first; otherwise an older callback
    // would still count as current.
    const int generation = m_fadeGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, generation, withMarks] {
            // m_revealPending stays untouched here, because it now belongs to whatever raised the
            // generation.
            if (generation != m_fadeGeneration)
                return;
            m_revealPending = false;
            if (!m_window->isVisible())
                return;
            m_window->setContentOpacity(1, 0);
            if (!withMarks)
                return;
            mark(kRevealed);
            watchFirstFrame();
        },
        Qt::QueuedConnection);
}

// Brings the window in hidden and reveals it as present does, but leaves the drag, the pointer
// polling and the marks alone.
void PillPanel::orderInFresh()
{
    OverlayWindow& window = ensureWindow();
    ++m_fadeGeneration;
    window.setContentOpacity(0, 0);
    position();
    window.orderIn();
    revealLater(false);
}

void PillPanel::dismiss()
{
    // Nothing was ever shown: the window is not made for a hide.
    if (!m_window)
        return;
    const bool resident = m_state->bar().barResident();
    const bool noticeUp = m_state->bar().hiddenNotice().has_value();
    // With neither bar nor notice to show, the window goes. A reveal still queued for it finds it
    // hidden and only clears its flag.
    if (!resident && !noticeUp) {
        m_pointer.stop();
        m_window->orderOut();
        return;
    }
    ++m_fadeGeneration;
    m_revealPending = false;
    // Undoes a fade under way or a reveal not yet done, since what stays up must be visible now.
    m_window->setContentOpacity(1, 0);
    if (!m_window->isVisible()) {
        position();
        m_window->orderIn();
    }
    // Only the hidden-bar notice keeps the panel up: nothing to point at.
    if (!resident) {
        m_pointer.stop();
        return;
    }
    // The hover belonged to the session's surface; it is dropped before the bar is sampled afresh.
    if (m_state->isPointerOver())
        m_state->setPointerOver(false);
    m_pointer.schedulePoll(m_state->bar().barModel().pollInterval);
    m_pointer.sampleBar();
}

void PillPanel::fadeOut(double seconds)
{
    if (!m_state->isSessionShown())
        return;
    // A resident bar stays on screen after the session, so the window is not faded and hide leads
    // straight back to the bar.
    if (m_state->bar().barResident()) {
        hide();
        return;
    }
    const int generation = ++m_fadeGeneration;
    m_revealPending = false;
    ensureWindow().setContentOpacity(0, seconds);
    if (m_fadeTimer)
        Clock::shared().cancelTimer(m_fadeTimer);
    // 0.25 seconds become 250 ms, so the callback comes when the fade is due to end.
    m_fadeTimer = Clock::shared().startTimer(qint64(std::lround(seconds * 1000)), [this, generation] {
        m_fadeTimer = 0;
        // The pill was presented again, or moved, during the fade and must stay.
        if (generation != m_fadeGeneration)
            return;
        hide();
        // Restored after hide, so that the content does not flash back before the window is gone.
        m_window->setContentOpacity(1, 0);
    });
}

void PillPanel::watchFirstFrame()
{
    // Drops an earlier watch, so that two quick presents do not mark the same frame twice.
    disconnect(m_firstFrame);
    if (!m_window || !m_window->isVisible())
        return;
    m_firstFrame = connect(m_window.get(), &OverlayWindow::frameDrawn, this, [this] {
        // Frames keep coming; the watch ends itself at the first one.
        disconnect(m_firstFrame);
        mark(kFirstFrame);
    });
}

void PillPanel::mark(std::string_view name) const
{
    if (m_links.mark)
        m_links.mark(name);
}

} // namespace vq
