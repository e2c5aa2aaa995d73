#pragma once

#include "app/FormattingLevel.h"
#include "app/WritingStyle.h"
#include "audio/AudioDevice.h"
#include "coach/CoachPreferences.h"
#include "coach/TipLedger.h"
#include "dictation/Shortcut.h"
#include "onboarding/OnboardingProfile.h"
#include "pill/BarAnchor.h"

#include "core/Logger.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <array>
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
    // The eight shortcut lists, one per gesture.
    enum class ShortcutList { dictation, pasteAgain, handsFree, proofread, polish, promptTransform, nativize, toggleTranslate };
    Q_ENUM(ShortcutList)
    static constexpr int kShortcutLists = 8;

    // The dictate gesture when none is set: hold the right Ctrl key alone. (Right Alt is AltGr on
    // most non-US layouts, and a lone Alt press opens the menu bar of many applications, where
    // the paste would then land.)
    static Shortcut defaultDictation() { return Shortcut::modifiers({KeyCode::rightControl}); }

    // Reads every preference from `defaults` (which must outlive the object).
    explicit Settings(Defaults& defaults);
    ~Settings() override;

    // The process-wide store over Defaults::shared(), made on first use.
    static Settings& shared();
    static void installShared(std::shared_ptr<Settings> settings);

    const QList<Shortcut>& shortcuts(ShortcutList which) const { return m_shortcuts[size_t(which)]; }
    void setShortcuts(ShortcutList which, const QList<Shortcut>& value);
    const QList<Shortcut>& dictation() const { return shortcuts(ShortcutList::dictation); }
    void setDictation(const QList<Shortcut>& value) { setShortcuts(ShortcutList::dictation, value); }
    const QList<Shortcut>& pasteAgain() const { return shortcuts(ShortcutList::pasteAgain); }
    void setPasteAgain(const QList<Shortcut>& value) { setShortcuts(ShortcutList::pasteAgain, value); }
    const QList<Shortcut>& handsFree() const { return shortcuts(ShortcutList::handsFree); }
    void setHandsFree(const QList<Shortcut>& value) { setShortcuts(ShortcutList::handsFree, value); }
    const QList<Shortcut>& proofread() const { return shortcuts(ShortcutList::proofread); }
    void setProofread(const QList<Shortcut>& value) { setShortcuts(ShortcutList::proofread, value); }
    const QList<Shortcut>& polish() const { return shortcuts(ShortcutList::polish); }
    void setPolish(const QList<Shortcut>& value) { setShortcuts(ShortcutList::polish, value); }
    const QList<Shortcut>& promptTransform() const { return shortcuts(ShortcutList::promptTransform); }
    void setPromptTransform(const QList<Shortcut>& value) { setShortcuts(ShortcutList::promptTransform, value); }
    const QList<Shortcut>& nativize() const { return shortcuts(ShortcutList::nativize); }
    void setNativize(const QList<Shortcut>& value) { setShortcuts(ShortcutList::nativize, value); }
    const QList<Shortcut>& toggleTranslate() const { return shortcuts(ShortcutList::toggleTranslate); }
    void setToggleTranslate(const QList<Shortcut>& value) { setShortcuts(ShortcutList::toggleTranslate, value); }
    // The one dictate key to show or name: the first dictation shortcut, else the default.
    Shortcut primaryDictation() const;

    bool translateEnabled() const { return m_translateEnabled; }
    void setTranslateEnabled(bool value);
    const WritingStyles& styles() const { return m_styles; }
    void setStyles(const WritingStyles& value);
    // The person's per-application category overrides, by application id.
    const QMap<QString, StyleCategory>& styleApps() const { return m_styleApps; }
    void setStyleApps(const QMap<QString, StyleCategory>& value);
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
    FormattingLevel formatting() const { return m_formatting; }
    void setFormatting(FormattingLevel value);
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
    void shortcutsChanged(vq::Settings::ShortcutList which, const QList<vq::Shortcut>& value);
    void translateEnabledChanged(bool value);
    void stylesChanged(const vq::WritingStyles& value);
    void styleAppsChanged(const QMap<QString, vq::StyleCategory>& value);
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
    void formattingChanged(vq::FormattingLevel value);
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
    // The JSON value stored as data under `key`, if it parses.
    std::optional<QJsonValue> readJson(const QString& key) const;
    QList<Shortcut> readShortcuts(const QString& key) const;

    Defaults& m_defaults;
    const Logger m_logger{QStringLiteral("Settings")};

    std::array<QList<Shortcut>, kShortcutLists> m_shortcuts{QList<Shortcut>{defaultDictation()}};
    bool m_translateEnabled = false;
    WritingStyles m_styles;
    QMap<QString, StyleCategory> m_styleApps;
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
    FormattingLevel m_formatting = FormattingLevel::light;
    bool m_showDockIcon = false;
    BarAnchor m_barAnchor = BarAnchor::center;
    std::optional<QDateTime> m_barHiddenUntil;
    bool m_duckOtherAudio = true;
    bool m_pointerMic = true;
    QList<AudioDevice> m_favouriteMicrophones;
    bool m_menuBarHintShown = false;
};

} // namespace vq
