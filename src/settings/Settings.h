#pragma once

#include "core/PreferenceStore.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

// The value types of the preferences are declared here only; the meta-object code sees them whole.
Q_MOC_INCLUDE("audio/AudioDevice.h")
Q_MOC_INCLUDE("coach/CoachPreferences.h")
Q_MOC_INCLUDE("coach/TipLedger.h")
Q_MOC_INCLUDE("hotkeys/Shortcut.h")
Q_MOC_INCLUDE("onboarding/OnboardingProfile.h")
Q_MOC_INCLUDE("pill/bar/BarAnchor.h")
Q_MOC_INCLUDE("style/FormattingLevel.h")
Q_MOC_INCLUDE("style/WritingStyle.h")

namespace vq {

class Settings;
struct AudioDevice;
enum class BarAnchor;
enum class CoachDisplay;
enum class CoachDwell;
class FormattingLevel;
struct OnboardingProfile;
class Shortcut;
class StyleCategory;
struct TipLedger;
class WindowSettings;
class WritingStyles;

// The preferences object. Every preference is read from the preferences store once, when the
// object is made, and written back under its own key on every assignment. There is no
// registration of defaults: a key never written stays absent until its preference is assigned.
// Each preference is declared once, as a Preference on the store (settings/SettingsTable.h):
// loading and the reset go through the store. Main thread only.
//
// Change observation: willChange() announces every assignment before the value is stored; each
// preference's own signal then carries the new value (after it is stored, as Qt's property
// notifications do). Every assignment announces and writes, also of an equal value. Neighbours
// that act on a change (the history on keep-audio, the taskbar presence on the icon) follow
// these signals, connected by the composition root.
class Settings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool translateEnabled READ translateEnabled WRITE setTranslateEnabled NOTIFY translateEnabledChanged)
    Q_PROPERTY(QStringList preferredLanguages READ preferredLanguages WRITE setPreferredLanguages NOTIFY
                   preferredLanguagesChanged)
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
    enum class ShortcutList {
        dictation,
        pasteAgain,
        handsFree,
        proofread,
        polish,
        promptTransform,
        nativize,
        toggleTranslate
    };
    Q_ENUM(ShortcutList)
    static constexpr int kShortcutLists = 8;

    // The dictate gesture when none is set: hold the right Ctrl key alone. (Right Alt is AltGr on
    // most non-US layouts, and a lone Alt press opens the menu bar of many applications, where
    // the paste would then land.)
    static Shortcut defaultDictation();

    // Reads every preference from `defaults` (which must outlive the object).
    explicit Settings(Defaults& defaults);
    ~Settings() override;

    static Settings& shared();

    // The store every preference is kept in; its willChange() is this object's.
    PreferenceStore& store() { return m_store; }

    // Every preference, a tuple of references in the order the reset goes (settings/SettingsTable.h).
    auto preferences();

    const QList<Shortcut>& shortcuts(ShortcutList which) const;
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

    bool translateEnabled() const;
    void setTranslateEnabled(bool value);
    const WritingStyles& styles() const;
    void setStyles(const WritingStyles& value);
    // The person's per-application category overrides, by application id.
    const QMap<QString, StyleCategory>& styleApps() const;
    void setStyleApps(const QMap<QString, StyleCategory>& value);
    const OnboardingProfile& onboardingProfile() const;
    void setOnboardingProfile(const OnboardingProfile& value);
    const QStringList& preferredLanguages() const;
    void setPreferredLanguages(const QStringList& value);
    bool keepAudio() const;
    void setKeepAudio(bool value);
    bool coaching() const;
    void setCoaching(bool value);
    CoachDisplay coachDisplay() const;
    void setCoachDisplay(CoachDisplay value);
    bool progressScores() const;
    void setProgressScores(bool value);
    CoachDwell coachDwell() const;
    void setCoachDwell(CoachDwell value);
    bool showTips() const;
    void setShowTips(bool value);
    const TipLedger& tipLedger() const;
    void setTipLedger(const TipLedger& value);
    bool contextAccuracy() const;
    void setContextAccuracy(bool value);
    bool learnFromFixes() const;
    void setLearnFromFixes(bool value);
    FormattingLevel formatting() const;
    void setFormatting(FormattingLevel value);
    bool showDockIcon() const;
    void setShowDockIcon(bool value);
    BarAnchor barAnchor() const;
    void setBarAnchor(BarAnchor value);
    const std::optional<QDateTime>& barHiddenUntil() const;
    void setBarHiddenUntil(const std::optional<QDateTime>& value);
    bool duckOtherAudio() const;
    void setDuckOtherAudio(bool value);
    bool pointerMic() const;
    void setPointerMic(bool value);
    const QList<AudioDevice>& favouriteMicrophones() const;
    void setFavouriteMicrophones(const QList<AudioDevice>& value);
    bool menuBarHintShown() const;
    void setMenuBarHintShown(bool value);

    // The features' own preferences.
    WindowSettings& window() { return *m_window; }
    const WindowSettings& window() const { return *m_window; }

    // Puts the account-bound preferences back to their defaults, assigning only those that
    // differ (so a preference already at its default is neither announced nor written). The
    // device's preferences (the pointer microphone, the favourite microphones, the bar's
    // hidden-until time, the menu-bar note flag) are kept.
    void resetAccountPreferences();

Q_SIGNALS:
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
    // Every preference, each a Preference on the store (settings/SettingsTable.h).
    struct Values;

    // Translating into English needs another spoken language; the only write made while loading.
    void settleTranslate();

    PreferenceStore m_store;
    const std::unique_ptr<Values> m_values;
    const std::unique_ptr<WindowSettings> m_window;
};

} // namespace vq
