#pragma once

#include "dictation/SessionPreferences.h"

#include <memory>

class QObject;

namespace vq {

class BarSettings;
class CoachSettings;
class Defaults;
class LearningSettings;
class MicrophoneSettings;
class OnboardingSettings;
class PreferenceStore;
class Settings;
class ShortcutSettings;
class StyleSettings;
class WindowSettings;

namespace test {

// A test's own preferences on `defaults` (which must outlive it): a Settings made for the test,
// installed as the shared instance while this lives unless the test only hands it on, and its
// features' objects under the names Settings gives them. A fixture holds one so that its tests
// reach the feature objects they set without each of them seeing every feature's preferences;
// a test that uses Settings itself includes it and takes all().
class TestSettings {
public:
    enum class Scope {
        shared, // installed as Settings::shared() for the object's life
        own, // only held: handed to the code under test
    };
    explicit TestSettings(Defaults& defaults, Scope scope = Scope::shared);
    ~TestSettings();
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    Settings& all() const;
    // The whole as a view binds its switches (the settings pages' `settings`).
    QObject* object() const;
    PreferenceStore& store() const;
    ShortcutSettings& hotkeys() const;
    StyleSettings& style() const;
    OnboardingSettings& onboarding() const;
    CoachSettings& coach() const;
    LearningSettings& learning() const;
    BarSettings& bar() const;
    MicrophoneSettings& microphones() const;
    WindowSettings& window() const;

private:
    struct Held;
    const std::unique_ptr<Held> m_held;
};

// The feed of the shared Settings' preferences, as the shell hands it to a session.
SessionPreferences::Feed sharedPreferencesFeed();

} // namespace test
} // namespace vq
