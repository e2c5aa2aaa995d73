/*
 * Limits automatic installs by a list of times in the preferences store, and passes a mark from an
 * install to the launch that follows it. Reading prunes the list in memory;
 * recordAutomaticInstall() is what writes the pruned list back.
 */
#include "update/UpdateBreaker.h"

#include "core/Defaults.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {
const QString kInstallsKey = QStringLiteral("update.automaticInstalls");
const QString kSilentRelaunchKey = QStringLiteral("update.silentRelaunchAt");

double secondsOf(const QDateTime& t) { return double(t.toMSecsSinceEpoch()) / 1000.0; }
} // namespace

QList<QDateTime> UpdateBreaker::recentInstalls(const QDateTime& now) const
{
    const QJsonArray stored = m_defaults.array(kInstallsKey).value_or(QJsonArray());
    const double nowSeconds = secondsOf(now);
    QList<QDateTime> recent;
    for (const QJsonValue& v : stored) {
        if (!v.isDouble())
            return {};
        const double at = v.toDouble();
        // Times later than `now`, as after the clock was set back, do not count. An install
        // exactly 86400 s old has just dropped out.
        if (at <= nowSeconds && nowSeconds - at < double(kWindowSeconds))
            recent.append(QDateTime::fromMSecsSinceEpoch(std::llround(at * 1000.0), Qt::UTC));
    }
    std::sort(recent.begin(), recent.end());
    return recent;
}

bool UpdateBreaker::recordAutomaticInstall(const QDateTime& now)
{
    QList<QDateTime> installs = recentInstalls(now);
    const bool allowed = installs.size() < kMaximumInstalls;
    if (allowed)
        installs.append(now);
    save(installs);
    return allowed;
}

std::optional<QDateTime> UpdateBreaker::pausedUntil(const QDateTime& now) const
{
    const QList<QDateTime> installs = recentInstalls(now);
    if (installs.size() < kMaximumInstalls)
        return std::nullopt;
    // With installs at hours 1, 5 and 9 the index is 0, giving hour 25, when two are left
    // counting. With four stored the index is 1, since two must expire.
    return installs[installs.size() - kMaximumInstalls].addSecs(kWindowSeconds);
}

void UpdateBreaker::save(const QList<QDateTime>& installs)
{
    QJsonArray stored;
    for (const QDateTime& t : installs)
        stored.append(secondsOf(t));
    m_defaults.set(kInstallsKey, stored);
}

void UpdateBreaker::markSilentRelaunch(const QDateTime& now) { m_defaults.set(kSilentRelaunchKey, secondsOf(now)); }

void UpdateBreaker::forgetSilentRelaunch() { m_defaults.remove(kSilentRelaunchKey); }

bool UpdateBreaker::takeSilentRelaunch(const QDateTime& now)
{
    const double stamp = m_defaults.doubleValue(kSilentRelaunchKey);
    // Removed before it is judged, so even a stale mark is used up by one launch.
    m_defaults.remove(kSilentRelaunchKey);
    if (!(stamp > 0))
        return false;
    const double elapsed = secondsOf(now) - stamp;
    // A negative difference means the clock went back, and the launch then does not count as
    // silent.
    return elapsed >= 0 && elapsed < kSilentRelaunchWindowSeconds;
}

} // namespace vq
