/*
 * Turns pointer readings and model changes into samples that advance the bar, publish hover state
 * and set the window's input region, drawn region and cursor. tick() takes a sample when the watch
 * reports a move or when a repeating timer fires, which runs while something waits on time or a
 * change is pending. sample() then hands it to a drag, to the bar alone, or to the fuller path for
 * pill surfaces and cards. While m_pollRate is zero, ticks and change notices are ignored until
 * schedulePoll() sets a rate. A sample reads the clock once, into m_sampledAt, and its steps judge
 * their waits by that time.
 */
#include "pill/PillPointer.h"

#include "pill/bar/BarState.h"
#include "pill/bar/FloatBar.h"
#include "pill/bar/Rects.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"
#include "pill/surface/RoundedRegion.h"
#include "platform/OverlayWindow.h"

#include <algorithm>
#include <limits>

namespace vq {

namespace {

QString buttonName(ButtonID id)
{
    switch (id) {
    case ButtonID::mark: return QStringLiteral("mark");
    case ButtonID::status: return QStringLiteral("status");
    case ButtonID::dictate: return QStringLiteral("dictate");
    case ButtonID::translate: return QStringLiteral("translate");
    case ButtonID::transforms: return QStringLiteral("transforms");
    case ButtonID::paste: return QStringLiteral("paste");
    case ButtonID::settings: return QStringLiteral("settings");
    case ButtonID::hide: return QStringLiteral("hide");
    }
    return {};
}

QString sheetName(BarSheet sheet)
{
    switch (sheet) {
    case BarSheet::recent: return QStringLiteral("recent");
    case BarSheet::settings: return QStringLiteral("settings");
    case BarSheet::transforms: return QStringLiteral("transforms");
    case BarSheet::hide: return QStringLiteral("hide");
    }
    return {};
}

bool inside(const QRectF& r, QPointF p) { return !r.isEmpty() && r.contains(p); }

// An empty rectangle stays empty: growing a missing tooltip's frame by 8 would otherwise give a 16
// by 16 hover area around the panel's origin.
QRectF grown(const QRectF& r, double by) { return r.isEmpty() ? r : r.adjusted(-by, -by, by, by); }

// Lists of different lengths are unequal, and so are the same rectangles in another order; a false
// mismatch only costs a rebuilt region.
bool sameRects(const QList<QRectF>& a, const QList<QRectF>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), rects::same);
}

} // namespace

PillPointer::PillPointer(PillState& state, Links links) : m_state(state), m_links(std::move(links)) { followPill(); }

PillPointer::~PillPointer()
{
    // The timer belongs to the shared clock and its callback holds this object, so it must not
    // outlive it.
    if (m_timeTick)
        Clock::shared().cancelTimer(m_timeTick);
}

void PillPointer::followPill()
{
    // Every notified change of the pill and its parts but the meter's levels may change what a
    // sample finds.
    const QMetaMethod levels = QMetaMethod::fromSignal(&CapsuleState::levelsChanged);
    // The slot is looked up by its signature as text, so renaming pillChanged() or giving it
    // parameters must be matched here; the compiler does not check it.
    const QMetaMethod changed = metaObject()->method(metaObject()->indexOfMethod("pillChanged()"));
    for (const QObject* sender : std::initializer_list<const QObject*>{
             &m_state, &m_state.bar(), &m_state.capsule(), &m_state.micMenu(), &m_state.card(), &m_state.message()}) {
        const QMetaObject& meta = *sender->metaObject();
        // Starting at methodOffset() takes the signals the sender's own class declares and leaves
        // out inherited ones such as QObject's destroyed(). A signal added to one of these classes
        // is followed with no change here.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod m = meta.method(i);
            if (m.methodType() == QMetaMethod::Signal && m != levels)
                connect(sender, m, this, changed);
        }
    }
}

void PillPointer::attach(OverlayWindow* window)
{
    m_window = window;
    connect(window, &OverlayWindow::pressed, this, &PillPointer::logClick);
    connect(window, &OverlayWindow::released, this, &PillPointer::refocusLater);
    // The window reads the pointer from now on.
    if (m_watch) {
        // A watch made before there was a window reports a fixed point, so it is dropped and, if
        // polling runs, made again from the window at the same rate.
        m_watch.reset();
        if (m_pollRate > 0)
            watch().setInterval(m_pollRate);
    }
}

// Makes the watch on first use. Without a window it reads a constant point far outside any panel,
// so nothing is hit. A new watch gets no interval here: the caller sets it.
PointerWatch& PillPointer::watch()
{
    if (!m_watch) {
        if (m_window)
            m_watch = m_window->watchPointer();
        else
            m_watch = std::make_unique<ClockPointerWatch>([] { return PointerWatch::Reading{{-1000000, -1000000}}; });
        connect(m_watch.get(), &PointerWatch::moved, this, &PillPointer::tick);
    }
    return *m_watch;
}

void PillPointer::refocusLater()
{
    if (!m_links.refocus)
        return;
    // Queued, so the focus moves only after the release has been handled. The window is checked
    // again when the call runs, since halt() may have let go of it meanwhile; if this object is
    // gone, Qt drops the call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_window)
                m_links.refocus();
        },
        Qt::QueuedConnection);
}

void PillPointer::logClick()
{
    const std::optional<QString> front = m_links.frontApp ? m_links.frontApp() : std::nullopt;
    const bool keys = m_links.acceptingKeys && m_links.acceptingKeys();
    m_log.notice("click on ", describeTarget(pointerInPanel()), ", front ", front.value_or(QStringLiteral("none")),
                 ", keys ", keys ? "true" : "false");
}

// A status counts only when it does not stand alone. The answer decides whether a sample advances
// the bar by the pointer or, in samplePointer(), puts it to rest.
bool PillPointer::isBarShape(const SurfaceState& surface)
{
    switch (surface.kind()) {
    case SurfaceState::Kind::wake:
    case SurfaceState::Kind::rest:
    case SurfaceState::Kind::open: return true;
    case SurfaceState::Kind::status: return surface.look().kind() != StatusLook::Kind::alone;
    default: return false;
    }
}

void PillPointer::schedulePoll(double seconds)
{
    // The watch's own interval is compared too, because a rate remembered here says nothing of a
    // watch that was just made or stopped.
    if (m_watch && m_pollRate == seconds && m_watch->interval() == seconds)
        return;
    m_pollRate = seconds;
    watch().setInterval(seconds);
    // Only a running timer is moved to the new rate. One that is not running is left to the
    // keepTime() call that ends each sample.
    if (m_timeTick)
        keepTime();
}

void PillPointer::tick()
{
    // A reading the watch told before the polling stopped: a sample would start it again.
    if (m_pollRate <= 0)
        return;
    // The watch's reading stands in for the window's pointer during this one sample. It is cleared
    // afterwards, so that a click logged between ticks asks the window for the current place.
    if (const std::optional<PointerWatch::Reading> reading = m_watch ? m_watch->latest() : std::nullopt)
        m_reading = reading->at;
    sample();
    m_reading.reset();
}

void PillPointer::pillChanged()
{
    if (m_pollRate <= 0)
        return;
    // Only marks the change, so several changes between two ticks cost one sample. Samples clear
    // the mark at their start, so a change notified by the sample itself sets it again and brings
    // another one.
    m_changed = true;
    keepTime();
}

// For example, a rest begun at 10.00 and last sampled at 10.19 still needs time, even if it is
// 10.25 now. A sample at 10.22 shows the target, and that wait is over.
bool PillPointer::needsTime() const
{
    // Judged at the time the last sample saw, not now: a wait that had not run out then has not
    // shown what it waits for, however little of it was left, until a later sample shows it.
    const double at = m_sampledAt;
    const bool resting = m_resting && at - m_resting->second < kRest;
    const bool onMessage = m_messageRestSince && at - *m_messageRestSince < kRest;
    return m_dragging || resting || onMessage || m_state.bar().barModel().waitsOnTime(at);
}

// A timer at an outdated rate is cancelled first, then started again below if still wanted. This
// can run inside the timer's own callback, by way of tick() and sample(), so the clock must bear a
// timer being cancelled while it fires.
void PillPointer::keepTime()
{
    const bool wanted = m_pollRate > 0 && (m_changed || needsTime());
    if (m_timeTick && (!wanted || m_timeTickRate != m_pollRate)) {
        Clock::shared().cancelTimer(m_timeTick);
        m_timeTick = 0;
    }
    if (wanted && !m_timeTick) {
        m_timeTickRate = m_pollRate;
        // The interval is cut to whole milliseconds: a rate of 1.0 / 30 gives 33.
        m_timeTick = Clock::shared().startRepeatingTimer(qint64(m_pollRate * 1000), [this] { tick(); });
    }
}

void PillPointer::sample()
{
    // During a drag neither the bar nor the click region is touched. m_dragging makes needsTime()
    // true, which keeps the ticks coming with a still pointer until dragTick answers false and
    // normal sampling resumes.
    m_dragging = m_links.dragTick && m_links.dragTick();
    if (m_dragging) {
        keepTime();
        return;
    }
    // A card over a bar shape takes the fuller path, since the bar-only sample gives the card no
    // clicks.
    if (isBarShape(m_state.surface()) && !m_state.cardOnScreen())
        sampleBar();
    else
        samplePointer();
}

// Turns a desktop position into panel coordinates: a pointer at (900, 1000) over a window at (700,
// 800) gives (200, 200). Without a window the point is far enough away to hit nothing.
QPointF PillPointer::pointerInPanel() const
{
    if (!m_window)
        return {-1e6, -1e6};
    return QPointF(m_reading.value_or(m_window->pointer()) - m_window->geometry().topLeft());
}

// The reference points into the cache, and a later call after a change of surface or layout
// overwrites it. samplePointer() therefore takes it after the bar has been advanced or put to
// rest.
const SurfaceSpec& PillPointer::spec()
{
    SurfaceState surface = m_state.surface();
    BarLayout layout = m_state.bar().barLayout();
    if (!m_spec || !(m_spec->surface == surface) || !(m_spec->layout == layout)) {
        SurfaceSpec spec = SurfaceLayout::spec(surface, layout);
        m_spec = LaidOut{std::move(surface), std::move(layout), std::move(spec)};
    }
    return m_spec->spec;
}

QRegion PillPointer::regionOf(const QList<QRectF>& rects)
{
    if (!sameRects(rects, m_clickRects)) {
        m_clickRects = rects;
        m_clickRegion = QRegion();
        // Rounded outwards to whole pixels, so no part of a rectangle is lost: one from 10.4 to
        // 30.4 covers pixels 10 up to 31.
        for (const QRectF& r : rects)
            m_clickRegion += r.toAlignedRect();
    }
    return m_clickRegion;
}

// Moves the bar's model to this sample's point and time, publishes it, and only then works out the
// hit rectangles, so that clicks fit the stage just reached.
PillPointer::BarHit PillPointer::advanceBar(QPointF p)
{
    const BarLayout layout = m_state.bar().barLayout();
    const double now = m_sampledAt;
    std::optional<QRectF> card;
    if (m_state.cardOnScreen())
        card = m_state.contentFrame();
    const bool wasOpen = m_state.bar().barModel().stage == BarStage::open;
    m_state.bar().barModel().update(p, layout, now, card);
    // Comparing the stage before and after tells of an opening once, not on each sample of a bar
    // that stays open. Directly connected slots run before the bar is published below.
    if (!wasOpen && m_state.bar().barModel().stage == BarStage::open)
        Q_EMIT barOpened();
    m_state.bar().publishBar(now);
    BarHit bar;
    bar.rects = FloatBar::hitRects(m_state.bar().barModel(), spec());
    bar.hit = std::any_of(bar.rects.begin(), bar.rects.end(), [p](const QRectF& r) { return inside(r, p); });
    return bar;
}

void PillPointer::sampleBar()
{
    m_changed = false;
    m_sampledAt = Clock::shared().uptimeSeconds();
    // An unseen bar is not advanced. The pending change was cleared above, so the timer stops
    // unless a wait is still open.
    if (!m_window || !m_window->isVisible()) {
        keepTime();
        return;
    }
    if (m_state.isPointerOver())
        m_state.setPointerOver(false);
    const QPointF p = pointerInPanel();
    const BarHit bar = advanceBar(p);
    acceptClicks(bar.hit, regionOf(bar.rects), p);
    showHand(bar.hit && wantsHand(p));
    m_window->setDrawnRegion(drawnRegion(spec(), bar.rects));
    // The bar's model sets its own pace, and update() may have changed it in this sample, so it is
    // applied afterwards.
    schedulePoll(m_state.bar().barModel().pollInterval);
    keepTime();
}

void PillPointer::samplePointer()
{
    m_changed = false;
    m_sampledAt = Clock::shared().uptimeSeconds();
    const QPointF p = pointerInPanel();
    const bool barShaped = isBarShape(m_state.surface());
    bool onBar = false;
    QRegion region;
    QList<QRectF> barRects;
    if (barShaped) {
        BarHit bar = advanceBar(p);
        onBar = bar.hit;
        region = regionOf(bar.rects);
        barRects = std::move(bar.rects);
    } else {
        m_state.bar().restBar();
    }
    const SurfaceSpec& spec = this->spec();
    // These rectangles of the resting bar serve the drawn region only; they are not added to where
    // clicks are taken.
    if (!barShaped)
        barRects = FloatBar::hitRects(m_state.bar().barModel(), spec);
    bool over = false;
    if (!barShaped) {
        for (const QRectF& r : spec.hitRects) {
            over = over || inside(r, p);
            region += r.toAlignedRect();
        }
    }
    // The bar comes first: with the pointer on one of its rectangles the card neither counts as
    // hovered nor takes clicks.
    if (!onBar && m_state.cardOnScreen()) {
        over = over || inside(m_state.contentFrame(), p);
        region += m_state.contentFrame().toAlignedRect();
    }
    updateHover(p);
    for (const QRectF& r :
         {m_state.tooltipFrame(), m_state.message().messageDetailFrame(), m_state.card().holdTipFrame()}) {
        over = over || inside(r, p);
        region += r.toAlignedRect();
    }
    const bool menuOpen = m_state.micMenu().rows().has_value();
    if (menuOpen && !over)
        over = inside(m_state.micMenu().micMenuFrame(), p);
    // A pill that is not interactive still counts as hovered but lets clicks through. An open
    // microphone menu takes them wherever the pointer is.
    const bool accept = onBar || menuOpen || (over && m_state.isInteractive());
    // While the microphone menu is open a click anywhere over the panel belongs to it.
    if (menuOpen)
        region = QRect(0, 0, OverlayWindow::kWidth, OverlayWindow::kHeight);
    acceptClicks(accept, region, p);
    showHand(accept && wantsHand(p));
    if (m_state.isPointerOver() != over)
        m_state.setPointerOver(over);
    if (m_window)
        m_window->setDrawnRegion(drawnRegion(spec, barRects));
    // The faster of the two paces wins: a bar asking for 0.1 s is sampled at 1/30 s here, while
    // one asking for 0.01 s keeps it.
    schedulePoll(barShaped ? std::min(m_state.bar().barModel().pollInterval, kPillInterval) : kPillInterval);
    keepTime();
}

void PillPointer::stop()
{
    // Comes first: with the rate at zero, the change notices set off by the model writes below
    // cannot start the timer again.
    stopTicks();
    m_accepts = false;
    if (m_window)
        m_window->setInputRegion({});
    if (m_state.isPointerOver())
        m_state.setPointerOver(false);
    m_cursor.clear();
    settleCursor();
}

void PillPointer::halt()
{
    stopTicks();
    // The window's watch may read the window.
    m_watch.reset();
    m_window = nullptr;
}

void PillPointer::stopTicks()
{
    if (m_watch)
        m_watch->setInterval(0);
    if (m_timeTick)
        Clock::shared().cancelTimer(m_timeTick);
    m_timeTick = 0;
    m_pollRate = 0;
    m_changed = false;
    m_dragging = false;
}

// The translate and microphone frames are tested before the hands-free check, so they answer in
// any recording. The caps and the nudge need hands-free mode or, for the caps, a message that has
// them. The nudge comes last because it covers the whole frame, caps included.
std::optional<PillTarget> PillPointer::pillTarget(QPointF p) const
{
    const SurfaceState surface = m_state.surface();
    MessageControls controls;
    if (surface.kind() == SurfaceState::Kind::recording)
        controls = MessageControl::leftCap | MessageControl::rightCap;
    else if (surface.kind() == SurfaceState::Kind::message)
        controls = surface.messageSpec().controls;
    else
        return std::nullopt;
    const SurfaceSpec spec = SurfaceLayout::spec(surface, m_state.bar().barLayout());
    if (spec.frames.contains(SurfaceItem::translate) && spec.frames.value(SurfaceItem::translate).contains(p))
        return PillTarget::translate;
    if (spec.frames.contains(SurfaceItem::mic) && spec.frames.value(SurfaceItem::mic).contains(p))
        return PillTarget::mic;
    const bool messageCaps = surface.kind() == SurfaceState::Kind::message &&
        (controls & (MessageControl::leftCap | MessageControl::rightCap));
    if (!m_state.isHandsFree() && !messageCaps)
        return std::nullopt;
    // Caps are 34-pixel squares in the bottom corners. With a frame 200 wide from x = 100, discard
    // spans 100 to 134 and insert 266 to 300; a taller frame leaves them at the bottom.
    const QRectF f = spec.frame;
    if ((controls & MessageControl::leftCap) && QRectF(f.left(), f.bottom() - kCap, kCap, kCap).contains(p))
        return PillTarget::discard;
    if ((controls & MessageControl::rightCap) && QRectF(f.right() - kCap, f.bottom() - kCap, kCap, kCap).contains(p))
        return PillTarget::insert;
    if (surface.kind() == SurfaceState::Kind::recording && m_state.capsule().nudgeText() && f.contains(p))
        return PillTarget::nudge;
    return std::nullopt;
}

void PillPointer::updateHover(QPointF p)
{
    const double now = m_sampledAt;
    std::optional<PillTarget> t = pillTarget(p);
    // Lets the pointer travel from the button to its tooltip without losing the target. It holds
    // only while translate is already published, so reaching the tooltip's area cannot start it.
    if (!t && m_state.pointerTarget() == PillTarget::translate &&
        grown(m_state.tooltipFrame(), kHoverSlack).contains(p))
        t = PillTarget::translate;
    if (!t)
        m_resting.reset();
    else if (!m_resting || m_resting->first != *t)
        m_resting = std::pair{*t, now};
    std::optional<PillTarget> shown;
    if (m_resting && now - m_resting->second >= kRest)
        shown = m_resting->first;
    if (m_state.pointerTarget() != shown)
        m_state.setPointerTarget(shown);

    const SurfaceState surface = m_state.surface();
    bool onMessage = false;
    if (surface.kind() == SurfaceState::Kind::message && m_state.message().shown() &&
        MessageCatalog::detail(m_state.message().shown()->def.id)) {
        const SurfaceSpec spec = SurfaceLayout::spec(surface, m_state.bar().barLayout());
        // Resting on one of the message's controls does not open the detail card, but the open
        // card's own area, grown by the slack, keeps it up. Leaving both hides it at once, with no
        // delay.
        onMessage = (!t && spec.frame.contains(p)) ||
            grown(m_state.message().messageDetailFrame(), kHoverSlack).contains(p);
    }
    if (onMessage) {
        if (!m_messageRestSince)
            m_messageRestSince = now;
        if (now - *m_messageRestSince >= kRest && !m_state.message().messageDetailShown())
            m_state.message().setMessageDetailShown(true);
    } else {
        m_messageRestSince.reset();
        if (m_state.message().messageDetailShown())
            m_state.message().setMessageDetailShown(false);
    }
}

// Must agree with what clicks do: a place added here without an action would show a hand for
// nothing.
bool PillPointer::wantsHand(QPointF p) const
{
    const SurfaceState surface = m_state.surface();
    const BarLayout layout = m_state.bar().barLayout();
    const BarModel& bar = m_state.bar().barModel();
    if (isBarShape(surface) && bar.stage == BarStage::open) {
        for (ButtonID id : FloatBar::seats(bar.status)) {
            if (FloatBar::buttonRect(id, layout, bar.status).contains(p)) {
                if (id != ButtonID::status)
                    return true;
                // The status seat shows no hand by itself; the checks below still run for the
                // point.
                break;
            }
        }
        if (inside(bar.labelFrame, p))
            return true;
    }
    if (pillTarget(p))
        return true;
    for (const QRectF& r :
         {m_state.tooltipFrame(), m_state.message().messageDetailFrame(), m_state.card().holdTipFrame()})
        if (inside(r, p))
            return true;
    if (surface.kind() == SurfaceState::Kind::message) {
        const SurfaceSpec s = SurfaceLayout::spec(surface, layout);
        const MessageSpec& m = surface.messageSpec();
        // The clickable strip at the message's right end: an action 80 wide on a dismissible
        // message gives 80 + 12 + 36 = 128. With neither, the width is 0 and there is no strip.
        const double w = (m.actionWidth > 0 ? m.actionWidth + 12 : 0) + (m.dismissible ? 36 : 0);
        if (w > 0 && QRectF(s.frame.right() - w, s.frame.top(), w, s.frame.height()).contains(p))
            return true;
    }
    const PillPhase& phase = m_state.phase();
    return m_state.cardOnScreen() && !m_state.card().isExpanded() && inside(m_state.contentFrame(), p) &&
        (phase.is(PillPhase::Kind::tip) || phase.is(PillPhase::Kind::translated));
}

void PillPointer::acceptClicks(bool accept, const QRegion& region, QPointF p)
{
    // Set on every sample, as the shape can change while clicks stay accepted. The log and the
    // breadcrumb below follow only a flip between the two states.
    if (m_window)
        m_window->setInputRegion(accept ? region : QRegion());
    if (accept == m_accepts)
        return;
    m_accepts = accept;
    m_log.notice(accept ? "takes clicks" : "click-through", " at ", describeTarget(p));
    if (m_links.breadcrumb)
        m_links.breadcrumb(QStringLiteral("pillAcceptsClicks"),
                           accept ? QStringLiteral("true") : QStringLiteral("false"));
}

void PillPointer::showHand(bool hand)
{
    // The pointer records only its own wish in the ledger; settle() works out which effects
    // follow, and they run on the window.
    m_cursor.intents[CursorSource::pointer] = hand ? CursorIntent::hand : CursorIntent::none;
    settleCursor();
}

void PillPointer::settleCursor()
{
    const QList<CursorEffect> effects = m_cursor.settle();
    if (m_window)
        CursorLedger::run(effects, *m_window, m_cursorLog);
}

// Button places are tested whether or not the bar is open, so "bar dictate" says where the pointer
// stood, not that a button was showing. An open sheet's frame is not tested, hence "or elsewhere".
QString PillPointer::describeTarget(QPointF p) const
{
    const BarLayout layout = m_state.bar().barLayout();
    for (ButtonID id : FloatBar::seats(std::nullopt))
        if (FloatBar::buttonRect(id, layout, std::nullopt).contains(p))
            return QStringLiteral("bar ") + buttonName(id);
    const std::optional<BarSheet>& sheet = m_state.bar().barModel().sheet;
    if (!sheet)
        return QStringLiteral("elsewhere");
    return QStringLiteral("sheet ") + sheetName(*sheet) + QStringLiteral(" or elsewhere");
}

QRegion PillPointer::drawnRegion(const SurfaceSpec& spec, const QList<QRectF>& hitRects)
{
    // The window is cut to this only where it cannot be transparent: it holds each shape's own
    // pixels, never the corners around a rounded shape or the room its shadow would take, which
    // nothing paints then. The surface's shapes are rounded by half their smaller side. The cards
    // are rounded by at most the largest card corner (a card with a smaller one loses a sliver of
    // its corner rather than showing an unpainted one), and their faint hairline edge, which has
    // nothing behind it to blend with, is left out: it would draw dark.
    QList<RoundedShape> shapes;
    const auto add = [&shapes](const QRectF& r, double corner) {
        // The corner is held to half the smaller side, so the infinite surface corner on a 120 by
        // 34 shape becomes 17, a full capsule end.
        if (!r.isEmpty())
            shapes.append({r, std::min(corner, std::min(r.width(), r.height()) / 2)});
    };
    const auto addCard = [&add](const QRectF& r) {
        // A 300 by 200 card is drawn as 298 by 198 with a corner of 19. One no wider than its two
        // edges becomes empty and is skipped.
        if (!r.isEmpty())
            add(r.adjusted(kCardEdge, kCardEdge, -kCardEdge, -kCardEdge), kCardCorner - kCardEdge);
    };
    constexpr double kSurface = std::numeric_limits<double>::infinity();
    add(spec.frame, kSurface);
    for (const QRectF& r : spec.frames)
        add(r, kSurface);
    for (const QRectF& r : hitRects) {
        // The list mixes the surface's own rectangles with others: those the layout also names are
        // rounded as surface, the rest as cards.
        if (spec.hitRects.contains(r))
            add(r, kSurface);
        else
            addCard(r);
    }
    for (const QRectF& r : {m_state.contentFrame(), m_state.tooltipFrame(), m_state.message().messageDetailFrame(),
                            m_state.card().holdTipFrame(), m_state.micMenu().micMenuFrame()})
        addCard(r);
    // Most samples find the same shapes as the last one.
    if (shapes != m_drawnShapes) {
        m_drawnShapes = shapes;
        m_drawn = QRegion();
        for (const RoundedShape& shape : shapes)
            m_drawn += roundedRegion(shape.rect, shape.corner);
    }
    return m_drawn;
}

} // namespace vq
