#include "onboarding/SettingUpPause.h"

namespace vq {

SettingUpPause::SettingUpPause(Links links, Clock& clock, QObject* parent)
    : QObject(parent), m_links(std::move(links)), m_clock(clock)
{ }

SettingUpPause::~SettingUpPause()
{
    // The owner goes: the wait ends here, with no effect.
    m_life.cancel();
}

void SettingUpPause::start(bool flat)
{
    // One wait at a time; one that ended leaves room for the next arrival.
    if (flat || (m_task && !m_task->isReady()))
        return;
    m_phase = true;
    Q_EMIT phaseChanged();
    m_wait = m_life.child();
    m_task = run(m_wait);
}

void SettingUpPause::stop()
{
    m_wait.cancel();
    if (m_phase) {
        m_phase = false;
        Q_EMIT phaseChanged();
    }
}

QCoro::Task<void> SettingUpPause::run(CancelToken wait)
{
    // A cut-short wait is no failure: the check below runs either way.
    co_await continuousSleepUnlessCancelled(kPauseMs, wait, m_clock);
    if (m_life.isCancelled())
        co_return;
    if (m_links.stillSettingUp && m_links.stillSettingUp() && m_links.moveOn)
        m_links.moveOn();
}

} // namespace vq
