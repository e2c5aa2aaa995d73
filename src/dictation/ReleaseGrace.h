#pragma once

#include "audio/ReleaseGraceReport.h"
#include "core/Clock.h"
#include "core/Logger.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vq {

class Defaults;

// Learns, per dictate key, whether a held key reports phantom releases (a release followed
// within 600 ms by a new press). Each one switches a 600 ms grace window on for one more hour,
// never more than a day ahead; the session waits that long before it believes a release. The
// service may pin the window for the account. Main thread only.
//
// Gaps between a release and the next press are measured on the monotonic clock (a clock step
// must never pass for a phantom release); only the learned expiry is a wall-clock date, since it
// outlives the process.
class ReleaseGrace {
public:
    // The window pinned by the service, or none.
    using Pin = std::function<std::optional<qint64>()>;

    // How a press relates to the previous release of the same key.
    struct Press {
        enum class Kind {
            caught,
            cut,
            nearMiss,
            clean
        };
        Kind kind = Kind::clean;
        qint64 gapMs = 0; // none for clean
        bool operator==(const Press&) const = default;
    };

    static constexpr qint64 kWindowMs = 600;
    static constexpr qint64 kNearMissMs = 3000;
    static constexpr qint64 kLearnSeconds = 3600;
    static constexpr qint64 kCeilingSeconds = 86400;
    // A pinned window above this would make every release wait out the whole take.
    static constexpr qint64 kPinCeilingMs = 2000;

    ReleaseGrace(Defaults& defaults, Pin pin, Clock& clock = Clock::shared());

    // A release of `key` seen at `atMs` (monotonic; none: now): the window to wait before
    // treating it as real (0: act at once).
    qint64 released(const QString& key, std::optional<qint64> atMs = std::nullopt);
    // A press of `key` seen at `atMs` (none: now); `inWait` while the session still waits out the
    // previous release.
    Press pressed(const QString& key, bool inWait, std::optional<qint64> atMs = std::nullopt);
    // What the key saw since its last report; clears the gaps collected.
    ReleaseGraceReport report(const QString& key, qint64 graceMs);
    // The window in force for `key` now.
    qint64 windowMs(const QString& key);
    // The learned grace's end for `key`, or none.
    std::optional<QDateTime> expiresAt(const QString& key) const;

    static QString expiresAtKey(const QString& key);
    static QString glitchesKey(const QString& key);

private:
    void glitch(const QString& key);
    std::optional<qint64> pinnedMs();

    Logger m_log{QStringLiteral("ReleaseGrace")};
    Defaults& m_defaults;
    Pin m_pin;
    Clock& m_clock;
    QHash<QString, qint64> m_lastReleaseMs; // monotonic
    QHash<QString, qint64> m_armed;
    QHash<QString, QList<qint64>> m_pendingCaught;
    QHash<QString, QList<qint64>> m_pendingCuts;
    QHash<QString, QList<qint64>> m_pendingNearMisses;
    std::optional<qint64> m_clampLogged; // the out-of-range pin last reported
};

} // namespace vq
