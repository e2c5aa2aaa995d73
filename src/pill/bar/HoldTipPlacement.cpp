/*
 * Picks the one view that may stand over the recording capsule, works out its frame in the panel
 * and passes the drawn frame back to the card state. Signals from the pill and its parts run
 * refresh(), which stores the choice in m_shown and emits changed(). The view can then ask
 * frameFor() for a place at its own size and hand the drawn rect to reportFrame(). The static
 * functions hold the rules on plain values, and the members feed them from the live pill.
 */
#include "pill/bar/HoldTipPlacement.h"

#include "coach/findings/TipRegistry.h"
#include "pill/PillFollow.h"
#include "pill/bar/BarState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"
#include "pill/surface/SurfaceLayout.h"

namespace vq {

// The order of the tests is the priority: with a hint and a tip both present the hint shows, and
// opening the microphone menu turns either into nothing.
HoldTipPlacement::Shown HoldTipPlacement::shown(bool recording, bool quietHint, bool holdTip, bool micMenuOpen)
{
    if (!recording || micMenuOpen)
        return Shown::nothing;
    if (quietHint)
        return Shown::quietHint;
    return holdTip ? Shown::tip : Shown::nothing;
}

HoldTipPlacement::Shown HoldTipPlacement::shown(const PillState& pill)
{
    return shown(pill.phase().is(PillPhase::Kind::recording), pill.capsule().micQuietHint().has_value(),
                 pill.card().holdTip().has_value(), pill.micMenu().micMenuOpen());
}

double HoldTipPlacement::bubbleWidth(const ProTip& tip)
{
    switch (tip.kind()) {
    case ProTip::Kind::mixedLanguage: return 348;
    case ProTip::Kind::clickToOpen: return 236;
    case ProTip::Kind::transformsAfterSelection: return 332;
    case ProTip::Kind::longHold:
    case ProTip::Kind::barHandsFree:
    case ProTip::Kind::barItself:
    case ProTip::Kind::transformOnBar:
    case ProTip::Kind::pasteFromBar:
    case ProTip::Kind::translateOnBar: return 300;
    }
    // Reached only by a value that matches none of the cases above.
    return 300;
}

double HoldTipPlacement::arrowPoint(const ProTip& tip)
{
    if (TipRegistry::def(tip.id()).anchor == ProTipAnchor::pillTranslateButton)
        return 40;
    // A 348 wide bubble has its arrow at 174, a 236 wide one at 118.
    return bubbleWidth(tip) / 2;
}

QRectF HoldTipPlacement::hintFrame(const BarLayout& layout, const QRectF& area, QSizeF size)
{
    const double left = layout.anchor == BarAnchor::center ? area.center().x() - size.width() / 2
                                                           : layout.standingLeft(size.width());
    // y grows downwards, so subtracting goes up: an area with its top at 100 and a hint 30 high
    // give 100 - 8 - 30 = 62.
    return {left, area.top() - kHintGap - size.height(), size.width(), size.height()};
}

QRectF HoldTipPlacement::tipFrame(const BarLayout& layout, const QRectF& area, QSizeF size, double arrowPoint)
{
    // The arrow over the surface's middle; the side anchors move the bubble back inside the panel
    // and its arrow along with the difference, so the arrow still points there.
    const double arrowX = area.center().x();
    // A negative shift moves the bubble right. With the arrow's target at 50 and arrowPoint 150
    // the bubble would start at -100; a shift of -108 puts it at 8, and arrowAt() then gives 50 -
    // 8 = 42, which is 150 - 108.
    const double shift = layout.arrowShift(size.width(), arrowPoint, arrowX);
    return {arrowX - arrowPoint - shift, area.top() - kTipGap - size.height(), size.width(), size.height()};
}

QRectF HoldTipPlacement::frameToKeep(Shown shown, bool interactive, const QRectF& frame)
{
    switch (shown) {
    case Shown::quietHint: return frame;
    case Shown::tip: return interactive ? frame : QRectF();
    case Shown::nothing: return {};
    }
    return {};
}

void HoldTipPlacement::setPill(PillState* pill)
{
    // The signals cover the four inputs of shown(), plus the surface and the bar's anchor that the
    // frames depend on. A new input needs its signal here, or the view keeps an outdated choice or
    // place.
    if (!followPill(m_pill, pill, this, &HoldTipPlacement::refresh, &PillState::phaseChanged,
                    &CapsuleState::micQuietHintChanged, &CardState::holdTipChanged, &MicMenuState::micMenuChanged,
                    &PillState::surfaceChanged, &BarState::barAnchorChanged))
        return;
    refresh();
}

void HoldTipPlacement::refresh()
{
    m_shown = m_pill ? shown(*m_pill) : Shown::nothing;
    // Clears the kept frame at once instead of waiting for the view to report, as the old area
    // would otherwise go on taking clicks.
    if (m_pill && m_shown == Shown::nothing)
        m_pill->card().setHoldTipFrame({});
    Q_EMIT changed();
}

QString HoldTipPlacement::showsName() const
{
    switch (m_shown) {
    case Shown::quietHint: return QStringLiteral("hint");
    case Shown::tip: return QStringLiteral("tip");
    case Shown::nothing: break;
    }
    return {};
}

QString HoldTipPlacement::device() const
{
    return m_pill ? m_pill->capsule().micQuietHint().value_or(QString()) : QString();
}

bool HoldTipPlacement::interactive() const
{
    // The hint takes the pointer whatever its text, a tip only when it has a detail.
    return m_shown == Shown::quietHint ||
        (m_shown == Shown::tip && m_pill->card().holdTip() && interactive(*m_pill->card().holdTip()));
}

QRectF HoldTipPlacement::frameFor(double width, double height) const
{
    if (!m_pill || m_shown == Shown::nothing)
        return {};
    const BarLayout layout = m_pill->bar().barLayout();
    const QRectF area = SurfaceLayout::spec(m_pill->surface(), layout).frame;
    const QSizeF size(width, height);
    if (m_shown == Shown::quietHint)
        return hintFrame(layout, area, size);
    return tipFrame(layout, area, size, arrowPoint(*m_pill->card().holdTip()));
}

double HoldTipPlacement::arrowAt(const QRectF& frame) const
{
    if (!m_pill)
        return 0;
    return SurfaceLayout::spec(m_pill->surface(), m_pill->bar().barLayout()).frame.center().x() - frame.x();
}

void HoldTipPlacement::reportFrame(const QRectF& frame)
{
    // Filtered by the current choice, so a report that arrives after the view has gone stores an
    // empty frame.
    if (m_pill)
        m_pill->card().setHoldTipFrame(frameToKeep(m_shown, interactive(), frame));
}

void HoldTipPlacement::togglePicker()
{
    if (m_pill)
        m_pill->capsule().setMicHintPickerOpen(!m_pill->capsule().micHintPickerOpen());
}

} // namespace vq
