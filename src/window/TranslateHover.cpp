/*
 * Turns two hover flags into one tooltip flag. A setter that changes a flag starts a timer, and
 * its callback weighs the direction wanted at the start against the flags as they are by then.
 */
#include "window/TranslateHover.h"

namespace vq {

TranslateHover::TranslateHover(Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) { }

TranslateHover::~TranslateHover()
{
    for (const Clock::TimerId id : std::as_const(m_waits))
        m_clock.cancelTimer(id);
}

void TranslateHover::setChipHover(bool on)
{
    if (on == m_chipHover)
        return;
    m_chipHover = on;
    Q_EMIT changed();
    hoverChanged();
}

void TranslateHover::setCardHover(bool on)
{
    if (on == m_cardHover)
        return;
    m_cardHover = on;
    Q_EMIT changed();
    hoverChanged();
}

void TranslateHover::hoverChanged()
{
    const bool wanted = m_chipHover || m_cardHover;
    // The callback needs the id that the start call returns only afterwards, so both share it on
    // the heap.
    auto id = std::make_shared<Clock::TimerId>();
    *id = m_clock.startContinuousTimer(wanted ? kShowDelayMs : kHideDelayMs, [this, wanted, id] {
        m_waits.remove(*id);
        settle(wanted);
    });
    m_waits.insert(*id);
}

void TranslateHover::settle(bool wanted)
{
    // Chip left at 0 ms, card entered at 100 ms: the hide wait ends at 250 ms, finds the card
    // hovered and leaves the tooltip up.
    bool up = m_tooltipUp;
    if (m_chipHover) {
        if (wanted)
            up = true;
    } else if (m_cardHover == wanted) {
        up = wanted;
    }
    if (up == m_tooltipUp)
        return;
    m_tooltipUp = up;
    Q_EMIT changed();
}

} // namespace vq
