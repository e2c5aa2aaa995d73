/*
 * Owns one Settings object for a test and forwards each accessor to it. The constructor builds it
 * on the given defaults and, for the shared scope, also installs it; the destructor undoes both
 * through Held.
 */
#include "support/TestSettings.h"

#include "core/Shared.h"
#include "settings/Settings.h"

#include <optional>

namespace vq::test {

// Members are destroyed in reverse order, so the installation ends before this reference to the
// settings is dropped.
struct TestSettings::Held {
    std::shared_ptr<Settings> settings;
    std::optional<ScopedShared<Settings>> installed;
};

TestSettings::TestSettings(Defaults& defaults, Scope scope) : m_held(std::make_unique<Held>())
{
    m_held->settings = std::make_shared<Settings>(defaults);
    if (scope == Scope::shared)
        m_held->installed.emplace(m_held->settings);
}

// Defaulted here because unique_ptr needs the complete Held to delete it.
TestSettings::~TestSettings() = default;

Settings& TestSettings::all() const { return *m_held->settings; }
QObject* TestSettings::object() const { return m_held->settings.get(); }
PreferenceStore& TestSettings::store() const { return all().store(); }
ShortcutSettings& TestSettings::hotkeys() const { return all().hotkeys(); }
StyleSettings& TestSettings::style() const { return all().style(); }
OnboardingSettings& TestSettings::onboarding() const { return all().onboarding(); }
CoachSettings& TestSettings::coach() const { return all().coach(); }
LearningSettings& TestSettings::learning() const { return all().learning(); }
BarSettings& TestSettings::bar() const { return all().bar(); }
MicrophoneSettings& TestSettings::microphones() const { return all().microphones(); }
WindowSettings& TestSettings::window() const { return all().window(); }

// Reads whichever Settings is shared at the call, so one held with Scope::own is not picked up.
SessionPreferences::Feed sharedPreferencesFeed()
{
    return SessionPreferences::feed(SessionPreferences::Sources::of(Settings::shared()));
}

} // namespace vq::test
