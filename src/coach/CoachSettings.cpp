/*
 * Ties six preferences to their store keys, account scope and defaults, and turns each one's
 * change callback into the matching Qt signal. The setters only assign; the signals are emitted
 * from these callbacks, not from the setters themselves.
 */
#include "coach/CoachSettings.h"

namespace vq {

// The callbacks capture this, so the object must keep its address; being a QObject, it can be
// neither copied nor moved.
CoachSettings::CoachSettings(PreferenceStore& store)
    : m_coaching(store, {QStringLiteral("coaching.enabled"), PreferenceScope::account, true},
                 [this](bool value) { Q_EMIT coachingChanged(value); })
    , m_coachDisplay(store, {QStringLiteral("coaching.display"), PreferenceScope::account, CoachDisplay::starter},
                     [this](CoachDisplay value) { Q_EMIT coachDisplayChanged(value); })
    , m_progressScores(store, {QStringLiteral("progress.enabled"), PreferenceScope::account, true},
                       [this](bool value) { Q_EMIT progressScoresChanged(value); })
    , m_coachDwell(store, {QStringLiteral("coaching.dwell"), PreferenceScope::account, CoachDwell::standard},
                   [this](CoachDwell value) { Q_EMIT coachDwellChanged(value); })
    , m_showTips(store, {QStringLiteral("tips.enabled"), PreferenceScope::account, true},
                 [this](bool value) { Q_EMIT showTipsChanged(value); })
    , m_tipLedger(store, {QStringLiteral("tips.ledger"), PreferenceScope::account, TipLedger::empty()},
                  [this](const TipLedger& value) { Q_EMIT tipLedgerChanged(value); })
{ }

CoachSettings::~CoachSettings() = default;

} // namespace vq
