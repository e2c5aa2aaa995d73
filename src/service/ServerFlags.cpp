/*
 * Keeps the account's flags in the defaults store, one row per flag. `apply` writes the flags of
 * an account answer, and the getters read the store at each call, so there is no second copy to
 * keep in step.
 */
#include "service/ServerFlags.h"

#include "core/Defaults.h"
#include "service/AccountRecord.h"

namespace vq {

const FlagRow ServerFlags::dogfoodUpdatesRow{QStringLiteral("flags.dogfoodUpdates")};
const DefaultsRow<std::optional<qint64>> ServerFlags::releaseGraceRow{QStringLiteral("flags.releaseGraceMs")};
const FlagRow ServerFlags::archiveRecordingsRow{QStringLiteral("flags.archiveRecordings")};
const FlagRow ServerFlags::advancedDiagnosticsRow{QStringLiteral("flags.advancedDiagnostics")};

void ServerFlags::apply(const AccountFlags& flags)
{
    if (flags.dogfoodUpdates)
        dogfoodUpdatesRow.write(m_defaults, *flags.dogfoodUpdates);
    // Written even when absent, so an answer without a grace replaces the earlier one. The other
    // three are skipped when absent and keep their last stored value.
    setReleaseGraceMs(flags.releaseGraceMs);
    if (flags.archiveRecordings)
        archiveRecordingsRow.write(m_defaults, *flags.archiveRecordings);
    if (flags.advancedDiagnostics)
        advancedDiagnosticsRow.write(m_defaults, *flags.advancedDiagnostics);
}

void ServerFlags::setReleaseGraceMs(std::optional<qint64> releaseGraceMs)
{
    releaseGraceRow.write(m_defaults, releaseGraceMs);
}

std::optional<qint64> ServerFlags::releaseGraceMs() const { return releaseGraceRow.read(m_defaults); }

bool ServerFlags::advancedDiagnostics() const { return advancedDiagnosticsRow.read(m_defaults); }

bool ServerFlags::archiveRecordings() const { return archiveRecordingsRow.read(m_defaults); }

bool ServerFlags::dogfoodUpdates() const { return dogfoodUpdatesRow.read(m_defaults); }

// Removes the row itself instead of writing false; the other three flags stay stored.
void ServerFlags::forgetAccountOnlyFlags() { m_defaults.remove(archiveRecordingsRow.key); }

} // namespace vq
