/*
 * Keeps a current yes or no for the accessibility trust by reading it asynchronously and
 * signalling the differences. A notice from the trust or a timer calls tick(), which starts
 * readNow() unless a read is under way, and take() turns the result into state and signals.
 */
#include "dictation/AccessibilityPermission.h"

#include "core/Shared.h"

#include <QPointer>

#include <utility>

namespace vq {

namespace {
const char* errorText(AccessibilityTrust::Error error)
{
    switch (error) {
    case AccessibilityTrust::Error::noSessionBus: return "no session bus";
    case AccessibilityTrust::Error::noAnswer: return "no answer from the accessibility bus";
    case AccessibilityTrust::Error::refused: return "refused by the accessibility bus";
    }
    return "unknown";
}
} // namespace

AccessibilityPermission::AccessibilityPermission(std::shared_ptr<AccessibilityTrust> trust) : m_trust(std::move(trust))
{
    // The trust is shared and may outlive this object, so its callback holds a guarded pointer.
    const bool told = m_trust->follow([self = QPointer<AccessibilityPermission>(this)] {
        if (self)
            self->tick();
    });
    if (!told)
        m_timer = Clock::shared().startRepeatingTimer(kPollMs, [this] { tick(); });
    tick();
}

AccessibilityPermission::~AccessibilityPermission()
{
    if (m_timer)
        Clock::shared().cancelTimer(m_timer);
    m_life.cancel();
}

AccessibilityPermission& AccessibilityPermission::shared() { return Shared<AccessibilityPermission>::get(); }

void AccessibilityPermission::tick()
{
    // A change told while a read is under way may come after the service answered it: read once
    // more then.
    if (m_reading) {
        // When polling, the next timer tick reads again anyway, so only a told change needs
        // remembering. Several of them during one read lead to a single further read.
        if (!m_timer)
            m_readAgain = true;
        return;
    }
    m_reads.add(readNow(QPointer<AccessibilityPermission>(this), m_trust, m_life));
}

// Static and given copies, so that after the wait it can find out whether the object still exists
// without touching it; the copied pointer keeps the trust alive during the read.
QCoro::Task<void> AccessibilityPermission::readNow(QPointer<AccessibilityPermission> self,
                                                   std::shared_ptr<AccessibilityTrust> trust, CancelToken life)
{
    self->m_reading = true;
    const AccessibilityTrust::Reading reading = co_await trust->read(life);
    if (!self || life.isCancelled())
        co_return;
    // Cleared before the tick() below, which would otherwise see a read under way and start none.
    self->m_reading = false;
    self->take(reading);
    if (std::exchange(self->m_readAgain, false))
        self->tick();
}

void AccessibilityPermission::take(const AccessibilityTrust::Reading& reading)
{
    const auto error = reading ? std::nullopt : std::optional<AccessibilityTrust::Error>(reading.error());
    // Warns only when the error differs from the last one, so a lasting failure polled every 2 s
    // is logged once. A success clears it, and a later failure is logged again.
    if (error != m_lastError) {
        if (error)
            m_log.warning("Cannot read the accessibility trust: ", errorText(*error));
        m_lastError = error;
    }
    // A trust that cannot be read counts as not given.
    const bool trusted = reading.valueOr(false);
    if (trusted != m_isGranted) {
        m_isGranted = trusted;
        Q_EMIT isGrantedChanged(m_isGranted);
    }
    // A failed read counts as an answer too, so those who wait for the first one are not left
    // waiting.
    if (!m_hasAnswered) {
        m_hasAnswered = true;
        Q_EMIT answered();
    }
}

} // namespace vq
