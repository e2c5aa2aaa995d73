/*
 * Builds the feature objects and the application's own preferences on one store, and passes the
 * store's announcement of a coming change on as its own signal. Accessors and resets then work on
 * that same store.
 */
#include "settings/Settings.h"

#include "core/Shared.h"
#include "settings/SettingsTable.h"

namespace vq {

// Members are made in the order the class declares them, so `m_store` must stay declared first:
// every object after it is given a reference to it.
Settings::Settings(Defaults& defaults)
    : m_store(defaults)
    , m_hotkeys(std::make_unique<ShortcutSettings>(m_store))
    , m_style(std::make_unique<StyleSettings>(m_store))
    , m_onboarding(std::make_unique<OnboardingSettings>(m_store))
    , m_coach(std::make_unique<CoachSettings>(m_store))
    , m_learning(std::make_unique<LearningSettings>(m_store))
    , m_bar(std::make_unique<BarSettings>(m_store))
    , m_microphones(std::make_unique<MicrophoneSettings>(m_store))
    , m_keepAudio(m_store, {QStringLiteral("history.keepAudio"), PreferenceScope::account, true},
                  [this](bool value) { Q_EMIT keepAudioChanged(value); })
    , m_showDockIcon(m_store, {QStringLiteral("app.showDockIcon"), PreferenceScope::account, false},
                     [this](bool value) { Q_EMIT showDockIconChanged(value); })
    , m_menuBarHintShown(m_store, {QStringLiteral("app.menuBarHintShown"), PreferenceScope::device, false},
                         [this](bool value) { Q_EMIT menuBarHintShownChanged(value); })
    , m_window(std::make_unique<WindowSettings>(m_store))
{
    connect(&m_store, &PreferenceStore::willChange, this, &Settings::willChange);
}

// Defined here because the header only declares the feature classes, and a unique_ptr needs the
// full type to delete its object.
Settings::~Settings() = default;

Settings& Settings::shared() { return Shared<Settings>::get(); }

void Settings::resetAccountPreferences() { m_store.resetAccountPreferences(); }

} // namespace vq
