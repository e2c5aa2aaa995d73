/*
 * Tracks nested injection spans as a depth and a lapse time, both guarded by one mutex.
 */
#include "platform/EventSource.h"

#include "core/Clock.h"
#include "core/Shared.h"

namespace vq {

InjectionWindow& InjectionWindow::shared()
{
    return Shared<InjectionWindow>::get([] { return std::make_shared<InjectionWindow>(); });
}

void InjectionWindow::open()
{
    std::lock_guard lock(m_mutex);
    ++m_depth;
}

void InjectionWindow::close()
{
    const qint64 now = Clock::shared().monotonicMs();
    std::lock_guard lock(m_mutex);
    // An unmatched close must neither take the depth below zero nor extend the lapse time.
    if (m_depth == 0)
        return;
    // Only the outermost close sets it: closed at 1000, the window reads open through 1249.
    if (--m_depth == 0)
        m_lapsesAtMs = now + kLingerMs;
}

bool InjectionWindow::isOpen() const
{
    const qint64 now = Clock::shared().monotonicMs();
    std::lock_guard lock(m_mutex);
    return m_depth > 0 || (m_lapsesAtMs && now < *m_lapsesAtMs);
}

} // namespace vq
