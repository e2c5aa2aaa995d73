#include "service/ServerFlags.h"

#include "core/Defaults.h"
#include "service/AccountRecord.h"

#include <cmath>

namespace vq {

const QString ServerFlags::dogfoodUpdatesKey = QStringLiteral("flags.dogfoodUpdates");
const QString ServerFlags::releaseGraceKey = QStringLiteral("flags.releaseGraceMs");
const QString ServerFlags::archiveRecordingsKey = QStringLiteral("flags.archiveRecordings");
const QString ServerFlags::advancedDiagnosticsKey = QStringLiteral("flags.advancedDiagnostics");

void ServerFlags::apply(const AccountFlags& flags)
{
    if (flags.dogfoodUpdates)
        m_defaults.set(dogfoodUpdatesKey, *flags.dogfoodUpdates);
    setReleaseGraceMs(flags.releaseGraceMs);
    if (flags.archiveRecordings)
        m_defaults.set(archiveRecordingsKey, *flags.archiveRecordings);
    if (flags.advancedDiagnostics)
        m_defaults.set(advancedDiagnosticsKey, *flags.advancedDiagnostics);
}

void ServerFlags::setReleaseGraceMs(std::optional<qint64> releaseGraceMs)
{
    if (releaseGraceMs)
        m_defaults.set(releaseGraceKey, *releaseGraceMs);
    else
        m_defaults.remove(releaseGraceKey);
}

std::optional<qint64> ServerFlags::releaseGraceMs() const
{
    const auto stored = m_defaults.object(releaseGraceKey);
    if (!stored)
        return std::nullopt;
    if (const auto* n = std::get_if<qint64>(&*stored))
        return *n;
    if (const auto* d = std::get_if<double>(&*stored)) {
        // Exactly an integer, and within range.
        if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9.2e18 && *d <= 9.2e18)
            return qint64(*d);
    }
    return std::nullopt;
}

bool ServerFlags::advancedDiagnostics() const { return m_defaults.boolValue(advancedDiagnosticsKey); }

} // namespace vq
