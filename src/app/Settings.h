#pragma once

#include "audio/AudioDevice.h"
#include "coach/CoachPreferences.h"
#include "coach/TipLedger.h"
#include "onboarding/OnboardingProfile.h"
#include "pill/BarAnchor.h"

#include "app/Logger.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace vq {

class Defaults;

// The one preferences object. Every preference is read from the preferences store once, when
// the object is made, and written back under its own key on every assignment. There is no
// registration of defaults: a key never written stays absent until its preference is assigned.
// Main thread only.
//
// Change observation: willChange() announces every assignment before the value is stored; each
// preference's own signal then carries the new value (after it is stored, as Qt's property
// notifications do). Every assignment announces and writes, also of an equal value.
class Settings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool translateEnabled READ translateEnabled WRITE setTranslateEnabled NOTIFY translateEnabledChanged)
    Q_PROPERTY(QStringList preferredLanguages READ preferredLanguages WRITE setPreferredLanguages NOTIFY preferredLanguagesChanged)
    Q_PROPERTY(bool keepAudio READ keepAudio WRITE setKeepAudio NOTIFY keepAudioChanged)
    Q_PROPERTY(bool coaching READ coaching WRITE setCoaching NOTIFY coachingChanged)
    Q_PROPERTY(bool progressScores READ progressScores WRITE setProgressScores NOTIFY progressScoresChanged)
    Q_PROPERTY(bool showTips READ showTips WRITE setShowTips NOTIFY showTipsChanged)
    Q_PROPERTY(bool contextAccuracy READ contextAccuracy WRITE setContextAccuracy NOTIFY contextAccuracyChanged)
    Q_PROPERTY(bool learnFromFixes READ learnFromFixes WRITE setLearnFromFixes NOTIFY learnFromFixesChanged)
    Q_PROPERTY(bool showDockIcon READ showDockIcon WRITE setShowDockIcon NOTIFY showDockIconChanged)
    Q_PROPERTY(bool duckOtherAudio READ duckOtherAudio WRITE setDuckOtherAudio NOTIFY duckOtherAudioChanged)
    Q_PROPERTY(bool pointerMic READ pointerMic WRITE setPointerMic NOTIFY pointerMicChanged)
    Q_PROPERTY(bool menuBarHintShown READ menuBarHintShown WRITE setMenuBarHintShown NOTIFY menuBarHintShownChanged)

public:
    // Reads every preference from `defaults` (which must outlive the object).
    explicit Settings(Defaults& defaults);
    ~Settings() override;

    // The process-wide store over Defaults::shared(), made on first use.
    static Settings& shared();
    static void installShared(std::shared_ptr<Settings> settings);

    bool translateEnabled() const { return m_translateEnabled; }
    void setTranslateEnabled(bool value);
    const OnboardingProfile& onboardingProfile() const { return m_onboardingProfile; }
    void setOnboardingProfile(const OnboardingProfile& value);
    const QStringList& preferredLanguages() const { return m_preferredLanguages; }
    void setPreferredLanguages(const QStringList& value);
    bool keepAudio() const { return m_keepAudio; }
    void setKeepAudio(bool value);
    bool coaching() const { return m_coaching; }
    void setCoaching(bool value);
    CoachDisplay coachDisplay() const { return m_coachDisplay; }
    void setCoachDisplay(CoachDisplay value);
    bool progressScores() const { return m_progressScores; }
    void setProgressScores(bool value);
    CoachDwell coachDwell() const { return m_coachDwell; }
    void setCoachDwell(CoachDwell value);
    bool showTips() const { return m_showTips; }
    void setShowTips(bool value);
    const TipLedger& tipLedger() const { return m_tipLedger; }
    void setTipLedger(const TipLedger& value);
    bool contextAccuracy() const { return m_contextAccuracy; }
    void setContextAccuracy(bool value);
    bool learnFromFixes() const { return m_learnFromFixes; }
    void setLearnFromFixes(bool value);
    bool showDockIcon() const { return m_showDockIcon; }
    void setShowDockIcon(bool value);
    BarAnchor barAnchor() const { return m_barAnchor; }
    void setBarAnchor(BarAnchor value);
    const std::optional<QDateTime>& barHiddenUntil() const { return m_barHiddenUntil; }
    void setBarHiddenUntil(const std::optional<QDateTime>& value);
    bool duckOtherAudio() const { return m_duckOtherAudio; }
    void setDuckOtherAudio(bool value);
    bool pointerMic() const { return m_pointerMic; }
    void setPointerMic(bool value);
    const QList<AudioDevice>& favouriteMicrophones() const { return m_favouriteMicrophones; }
    void setFavouriteMicrophones(const QList<AudioDevice>& value);
    bool menuBarHintShown() const { return m_menuBarHintShown; }
    void setMenuBarHintShown(bool value);

    // Puts the account-bound preferences back to their defaults, assigning only those that
    // differ (so a preference already at its default is neither announced nor written). The
    // pointer microphone, the favourite microphones, the bar's hidden-until time and the
    // menu-bar note flag are kept.
    void resetAccountPreferences();

signals:
    void willChange();
    void translateEnabledChanged(bool value);
    void onboardingProfileChanged(const vq::OnboardingProfile& value);
    void preferredLanguagesChanged(const QStringList& value);
    void keepAudioChanged(bool value);
    void coachingChanged(bool value);
    void coachDisplayChanged(vq::CoachDisplay value);
    void progressScoresChanged(bool value);
    void coachDwellChanged(vq::CoachDwell value);
    void showTipsChanged(bool value);
    void tipLedgerChanged(const vq::TipLedger& value);
    void contextAccuracyChanged(bool value);
    void learnFromFixesChanged(bool value);
    void showDockIconChanged(bool value);
    void barAnchorChanged(vq::BarAnchor value);
    void barHiddenUntilChanged(const std::optional<QDateTime>& value);
    void duckOtherAudioChanged(bool value);
    void pointerMicChanged(bool value);
    void favouriteMicrophonesChanged(const QList<vq::AudioDevice>& value);
    void menuBarHintShownChanged(bool value);

private:
    void load();
    // Announces, stores and notifies; the caller writes.
    template <class T, class Signal>
    void change(T& field, const T& value, Signal notify);
    void writeBool(const QString& key, bool value);
    void writeString(const QString& key, const QString& value);
    // Stores encoded JSON as data; logs and writes nothing when encoding failed.
    void writeJson(const QString& key, const std::optional<QByteArray>& json, const QString& error = {});
    bool readBool(const QString& key, bool fallback) const;
    std::optional<QString> readString(const QString& key) const;
    std::optional<QByteArray> readData(const QString& key) const;

    Defaults& m_defaults;
    const Logger m_logger{QStringLiteral("Settings")};

    bool m_translateEnabled = false;
    OnboardingProfile m_onboardingProfile;
    QStringList m_preferredLanguages;
    bool m_keepAudio = true;
    bool m_coaching = true;
    CoachDisplay m_coachDisplay = CoachDisplay::starter;
    bool m_progressScores = true;
    CoachDwell m_coachDwell = CoachDwell::standard;
    bool m_showTips = true;
    TipLedger m_tipLedger;
    bool m_contextAccuracy = true;
    bool m_learnFromFixes = true;
    bool m_showDockIcon = false;
    BarAnchor m_barAnchor = BarAnchor::center;
    std::optional<QDateTime> m_barHiddenUntil;
    bool m_duckOtherAudio = true;
    bool m_pointerMic = true;
    QList<AudioDevice> m_favouriteMicrophones;
    bool m_menuBarHintShown = false;
};

} // namespace vq
