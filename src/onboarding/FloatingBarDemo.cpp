/*
 * Moves a private pill's bar from two sources, the pointer and a scripted tour, with m_playing
 * deciding which may write. Pointer positions go through hovered() and tour steps through play(),
 * and both reach the bar by setBar(). The coroutines wait on m_life, so one cancel in end()
 * releases them all. showMe() and autoTour() start the same play() and keep its task in m_tour.
 */
#include "onboarding/FloatingBarDemo.h"

#include "pill/bar/BarState.h"
#include "pill/bar/FloatBar.h"

namespace vq {

namespace {

// The open row's rect in the stage, without a status chip.
QRectF openRect()
{
    const double w = FloatBar::openWidth(std::nullopt);
    return {FloatingBarDemo::kStageWidth / 2 - w / 2, 84, w, FloatBar::kOpenHeight};
}

} // namespace

// m_bar refers to the bar inside m_pill, so m_pill must stay declared before it.
FloatingBarDemo::FloatingBarDemo(TranslateMode* translate, bool flat, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_translate(translate)
    , m_clock(clock)
    , m_pill(std::make_unique<PillState>(false))
    , m_bar(m_pill->bar())
{
    m_bar.setBarResident(true);
    // Flat drops only the automatic start; showMe() still plays the tour.
    if (!flat)
        m_auto = autoTour();
}

// Ending in the destructor's body lets the released coroutines finish while the members they use
// still exist.
FloatingBarDemo::~FloatingBarDemo() { end(); }

void FloatingBarDemo::end()
{
    // The waits end at once: the automatic tour and a tour under way run to their end here.
    m_life.cancel();
}

BarLayout FloatingBarDemo::layout()
{
    BarLayout l;
    l.anchor = BarAnchor::center;
    l.panelSize = {kStageWidth, kStageHeight};
    l.point = {kStageWidth / 2, kStageHeight - 10};
    l.centre = l.point;
    return l;
}

BarSnapshot FloatingBarDemo::hovered(const BarSnapshot& current, QPointF p)
{
    BarSnapshot next = current;
    next.swollen.reset();
    next.label.reset();
    // Distances are quartered: 8 points become 2 and 20 become 5, the two limits used below.
    const double d = FloatBar::distance(p, layout(), std::nullopt) * 0.25;
    if (openRect().contains(p) || d < 2) {
        next.stage = BarStage::open;
        for (ButtonID seat : FloatBar::seats(std::nullopt)) {
            if (FloatBar::buttonRect(seat, layout(), std::nullopt).contains(p)) {
                next.label = seat;
                // The mark gets a label but does not swell.
                if (seat != ButtonID::mark)
                    next.swollen = seat;
                break;
            }
        }
    } else {
        // Waking grows from 0 at 20 points to 1 at 8: at 14 points d is 3.5, which gives (5 - 3.5)
        // / 3 = 0.5.
        next.stage = d < 5 ? BarStage::wake((5 - d) / 3) : BarStage::rest;
    }
    return next;
}

const BarSnapshot& FloatingBarDemo::bar() const { return m_bar.snapshot(); }

void FloatingBarDemo::setBar(const BarSnapshot& snapshot)
{
    if (!(snapshot == m_bar.snapshot()))
        m_bar.setPreviewBar(snapshot);
}

void FloatingBarDemo::setPlaying(bool value)
{
    if (m_playing == value)
        return;
    m_playing = value;
    Q_EMIT playingChanged();
}

void FloatingBarDemo::pointerAt(double x, double y)
{
    if (!m_playing)
        setBar(hovered(bar(), {x, y}));
}

void FloatingBarDemo::pointerLeft()
{
    if (!m_playing)
        setBar(BarSnapshot());
}

void FloatingBarDemo::showMe()
{
    // After end() no wait holds any more, so a new tour would rush through its steps at once.
    if (m_playing || m_life.isCancelled())
        return;
    m_tour = play();
}

QCoro::Task<void> FloatingBarDemo::play()
{
    // A wait cut short ends at once and the tour carries on: a cancelled tour runs straight to
    // its end state.
    const auto pause = [this](qint64 ms) { return continuousSleepUnlessCancelled(ms, m_life, m_clock); };
    setPlaying(true);
    setBar(BarSnapshot());
    co_await pause(300);
    for (int step = 1; step <= 5; ++step) {
        // Each step edits a copy of the current snapshot, so the fields it does not name carry
        // over.
        BarSnapshot s = bar();
        s.stage = BarStage::wake(step * 0.2);
        setBar(s);
        co_await pause(90);
    }
    BarSnapshot open = bar();
    open.stage = BarStage::open;
    setBar(open);
    co_await pause(500);
    for (ButtonID id : {ButtonID::dictate, ButtonID::paste, ButtonID::settings}) {
        BarSnapshot s = bar();
        s.swollen = id;
        s.label = id;
        setBar(s);
        co_await pause(1100);
    }
    BarSnapshot plain = bar();
    plain.swollen.reset();
    plain.label.reset();
    setBar(plain);
    co_await pause(500);
    // The bar is back at rest before playing turns false, so the pointer takes over from the
    // resting state.
    setBar(BarSnapshot());
    co_await pause(0);
    setPlaying(false);
}

QCoro::Task<void> FloatingBarDemo::autoTour()
{
    co_await continuousSleepUnlessCancelled(kAutoTourMs, m_life, m_clock);
    // A tour the person asked for meanwhile plays alone.
    if (!m_playing)
        m_tour = play();
}

} // namespace vq
