/*
 * Handles a refusal by handing it to the background policy and, when there is none or it has no
 * updater, shows an alert instead, at limited intervals.
 */
#include "update/ForceUpdate.h"

#include "core/Localized.h"
#include "core/Shared.h"

#include <QCoreApplication>

namespace vq {

ForceUpdate& ForceUpdate::shared() { return Shared<ForceUpdate>::get(); }

void ForceUpdate::required(const QString& minVersion)
{
    const QString running = QCoreApplication::applicationVersion();
    m_log.warning("Server requires client ", minVersion.isEmpty() ? QStringLiteral("?") : minVersion, "; this is ",
                  running.isEmpty() ? QStringLiteral("0.0.0") : running);
    if (backgroundUpdate && backgroundUpdate->installUrgently())
        return;
    const qint64 now = m_clock.monotonicMs();
    // Measured from the last alert shown, so refusals in between do not extend the wait; the first
    // one alerts at once.
    if (m_lastAlertMs && now - *m_lastAlertMs < kAlertIntervalMs)
        return;
    m_lastAlertMs = now;
    const QString version = minVersion.isEmpty() ? localized("update.required.newerVersion") : minVersion;
    if (m_alert)
        m_alert(localized("update.required.title"), localized("update.required.message %@", version));
}

} // namespace vq
