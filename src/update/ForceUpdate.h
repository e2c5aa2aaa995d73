#pragma once

#include "core/Clock.h"
#include "core/Logger.h"
#include "update/BackgroundUpdate.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace vq {

// The service refused this build (HTTP 426). With an update policy that can act, it installs the
// newest update at once; otherwise the person is told, at most once every 30 minutes.
class ForceUpdate {
public:
    static constexpr qint64 kAlertIntervalMs = 1800 * 1000;

    // Brings the application forward and shows a modal alert with one OK button.
    using Alert = std::function<void(const QString& title, const QString& message)>;

    explicit ForceUpdate(Alert alert = {}, Clock& clock = Clock::shared()) : m_alert(std::move(alert)), m_clock(clock)
    { }

    static ForceUpdate& shared();

    // Set at launch when a configured updater exists; null otherwise.
    QPointer<BackgroundUpdate> backgroundUpdate;

    // `minVersion` is the version the service names, null when it names none. Main thread.
    void required(const QString& minVersion);

private:
    Alert m_alert;
    Clock& m_clock;
    Logger m_log{QStringLiteral("ForceUpdate")};
    std::optional<qint64> m_lastAlertMs;
};

} // namespace vq
