#pragma once

#include "core/PreferenceStore.h"

#include <QObject>

#include <memory>

// The features' preference objects are declared here only; the meta-object code sees them whole.
Q_MOC_INCLUDE("audio/MicrophoneSettings.h")
Q_MOC_INCLUDE("coach/CoachSettings.h")
Q_MOC_INCLUDE("dictionary/LearningSettings.h")
Q_MOC_INCLUDE("pill/bar/BarSettings.h")

namespace vq {

class BarSettings;
class CoachSettings;
class LearningSettings;
class MicrophoneSettings;
class OnboardingSettings;
class ShortcutSettings;
class StyleSettings;
class WindowSettings;

// The preferences of the application, gathered: the store every preference is kept in, each
// feature's own preference object (made on the store, in the order the reset goes), and the few
// preferences of the application itself. Every preference is read from the store once, when its
// object is made, and written back under its own key on every assignment. There is no
// registration of defaults: a key never written stays absent until its preference is assigned.
// The composition root hands each unit the feature object it needs; the settings page, the sync
// and the snapshot read them here. Main thread only.
//
// Change observation: willChange() announces every assignment of any feature's preference before
// the value is stored; each preference's own signal, on its feature's object, then carries the
// new value (after it is stored, as Qt's property notifications do). Every assignment announces
// and writes, also of an equal value. Neighbours that act on a change (the history on keep-audio,
// the taskbar presence on the icon) follow these signals, connected by the composition root.
class Settings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool keepAudio READ keepAudio WRITE setKeepAudio NOTIFY keepAudioChanged)
    Q_PROPERTY(bool showDockIcon READ showDockIcon WRITE setShowDockIcon NOTIFY showDockIconChanged)
    Q_PROPERTY(bool menuBarHintShown READ menuBarHintShown WRITE setMenuBarHintShown NOTIFY menuBarHintShownChanged)
    // The settings page's switches reach the features' preferences through these.
    Q_PROPERTY(vq::CoachSettings* coach READ coachObject CONSTANT)
    Q_PROPERTY(vq::LearningSettings* learning READ learningObject CONSTANT)
    Q_PROPERTY(vq::MicrophoneSettings* microphones READ microphonesObject CONSTANT)
    Q_PROPERTY(vq::BarSettings* bar READ barObject CONSTANT)

public:
    // Reads every preference from `defaults` (which must outlive the object).
    explicit Settings(Defaults& defaults);
    ~Settings() override;

    static Settings& shared();

    // The store every preference is kept in; its willChange() is this object's.
    PreferenceStore& store() { return m_store; }

    // Every preference, a tuple of references in the order the reset goes (settings/SettingsTable.h).
    auto preferences();

    // The features' own preferences.
    ShortcutSettings& hotkeys() { return *m_hotkeys; }
    const ShortcutSettings& hotkeys() const { return *m_hotkeys; }
    StyleSettings& style() { return *m_style; }
    const StyleSettings& style() const { return *m_style; }
    OnboardingSettings& onboarding() { return *m_onboarding; }
    const OnboardingSettings& onboarding() const { return *m_onboarding; }
    CoachSettings& coach() { return *m_coach; }
    const CoachSettings& coach() const { return *m_coach; }
    LearningSettings& learning() { return *m_learning; }
    const LearningSettings& learning() const { return *m_learning; }
    BarSettings& bar() { return *m_bar; }
    const BarSettings& bar() const { return *m_bar; }
    MicrophoneSettings& microphones() { return *m_microphones; }
    const MicrophoneSettings& microphones() const { return *m_microphones; }
    WindowSettings& window() { return *m_window; }
    const WindowSettings& window() const { return *m_window; }

    // The application's own: whether the history keeps each take's audio (the account's), the
    // taskbar icon (the account's), and whether the status menu's note was shown (the device's).
    bool keepAudio() const { return m_keepAudio.value(); }
    void setKeepAudio(bool value) { m_keepAudio.assign(value); }
    bool showDockIcon() const { return m_showDockIcon.value(); }
    void setShowDockIcon(bool value) { m_showDockIcon.assign(value); }
    bool menuBarHintShown() const { return m_menuBarHintShown.value(); }
    void setMenuBarHintShown(bool value) { m_menuBarHintShown.assign(value); }

    // Puts the account-bound preferences back to their defaults, assigning only those that
    // differ (so a preference already at its default is neither announced nor written). The
    // device's preferences (the pointer microphone, the favourite microphones, the bar's
    // hidden-until time, the menu-bar note flag, the main window's) are kept.
    void resetAccountPreferences();

Q_SIGNALS:
    void willChange();
    void keepAudioChanged(bool value);
    void showDockIconChanged(bool value);
    void menuBarHintShownChanged(bool value);

private:
    CoachSettings* coachObject() const { return m_coach.get(); }
    LearningSettings* learningObject() const { return m_learning.get(); }
    MicrophoneSettings* microphonesObject() const { return m_microphones.get(); }
    BarSettings* barObject() const { return m_bar.get(); }

    PreferenceStore m_store;
    const std::unique_ptr<ShortcutSettings> m_hotkeys;
    const std::unique_ptr<StyleSettings> m_style;
    const std::unique_ptr<OnboardingSettings> m_onboarding;
    const std::unique_ptr<CoachSettings> m_coach;
    const std::unique_ptr<LearningSettings> m_learning;
    const std::unique_ptr<BarSettings> m_bar;
    const std::unique_ptr<MicrophoneSettings> m_microphones;
    Preference<bool> m_keepAudio;
    Preference<bool> m_showDockIcon;
    Preference<bool> m_menuBarHintShown;
    const std::unique_ptr<WindowSettings> m_window;
};

} // namespace vq
