#pragma once

#include "coach/CoachPreferences.h"
#include "coach/TipLedgerStoredForm.h"
#include "core/PreferenceStore.h"

#include <QObject>

namespace vq {

// The coach's preferences, all bound to the account: whether it coaches, how much it shows and for
// how long, the progress scores, the tips and the tips' ledger. Each is read from the store when
// the object is made and written back on every assignment (PreferenceStore). Main thread only.
class CoachSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool coaching READ coaching WRITE setCoaching NOTIFY coachingChanged)
    Q_PROPERTY(bool progressScores READ progressScores WRITE setProgressScores NOTIFY progressScoresChanged)
    Q_PROPERTY(bool showTips READ showTips WRITE setShowTips NOTIFY showTipsChanged)

public:
    explicit CoachSettings(PreferenceStore& store);
    ~CoachSettings() override;

    bool coaching() const { return m_coaching.value(); }
    void setCoaching(bool value) { m_coaching.assign(value); }
    CoachDisplay coachDisplay() const { return m_coachDisplay.value(); }
    void setCoachDisplay(CoachDisplay value) { m_coachDisplay.assign(value); }
    bool progressScores() const { return m_progressScores.value(); }
    void setProgressScores(bool value) { m_progressScores.assign(value); }
    CoachDwell coachDwell() const { return m_coachDwell.value(); }
    void setCoachDwell(CoachDwell value) { m_coachDwell.assign(value); }
    bool showTips() const { return m_showTips.value(); }
    void setShowTips(bool value) { m_showTips.assign(value); }
    const TipLedger& tipLedger() const { return m_tipLedger.value(); }
    void setTipLedger(const TipLedger& value) { m_tipLedger.assign(value); }

    // Every preference here, in the order the reset goes.
    auto preferences()
    {
        return std::tie(m_coaching, m_coachDisplay, m_progressScores, m_coachDwell, m_showTips, m_tipLedger);
    }

Q_SIGNALS:
    void coachingChanged(bool value);
    void coachDisplayChanged(vq::CoachDisplay value);
    void progressScoresChanged(bool value);
    void coachDwellChanged(vq::CoachDwell value);
    void showTipsChanged(bool value);
    void tipLedgerChanged(const vq::TipLedger& value);

private:
    Preference<bool> m_coaching;
    Preference<CoachDisplay> m_coachDisplay;
    Preference<bool> m_progressScores;
    Preference<CoachDwell> m_coachDwell;
    Preference<bool> m_showTips;
    Preference<TipLedger> m_tipLedger;
};

} // namespace vq
