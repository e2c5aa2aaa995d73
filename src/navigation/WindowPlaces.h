#pragma once

#include "core/WireValue.h"
#include "navigation/FirstDoor.h"
#include "navigation/Transform.h"

#include <QString>

#include <optional>

namespace vq {

// The main window's tabs. The home tab's title names dictation.
enum class MainTab {
    home,
    coach,
    dictionary,
    style,
    transforms
};
// The coach page's tabs.
enum class CoachTab {
    overview,
    levels,
    habits,
    words,
    tips
};
// The sections of the settings overlay.
enum class SettingsSection {
    general,
    system,
    coach,
    shortcuts,
    experimental,
    account,
    privacy
};
// A place inside a settings section to bring into view.
enum class SettingsFocus {
    spokenLanguages
};

template <>
struct WireTable<MainTab> {
    static constexpr const char* name = "main tab";
    static constexpr WireRow<MainTab> rows[] = {{MainTab::home, "home"},
                                                {MainTab::coach, "coach"},
                                                {MainTab::dictionary, "dictionary"},
                                                {MainTab::style, "style"},
                                                {MainTab::transforms, "transforms"}};
};
template <>
struct WireTable<CoachTab> {
    static constexpr const char* name = "coach tab";
    static constexpr WireRow<CoachTab> rows[] = {{CoachTab::overview, "overview"},
                                                 {CoachTab::levels, "levels"},
                                                 {CoachTab::habits, "habits"},
                                                 {CoachTab::words, "words"},
                                                 {CoachTab::tips, "tips"}};
};
template <>
struct WireTable<SettingsSection> {
    static constexpr const char* name = "settings section";
    static constexpr WireRow<SettingsSection> rows[] = {{SettingsSection::general, "general"},
                                                        {SettingsSection::system, "system"},
                                                        {SettingsSection::coach, "coach"},
                                                        {SettingsSection::shortcuts, "shortcuts"},
                                                        {SettingsSection::experimental, "experimental"},
                                                        {SettingsSection::account, "account"},
                                                        {SettingsSection::privacy, "privacy"}};
};

// The localised title of each tab, coach tab and settings section.
QString titleOf(MainTab tab);
QString titleOf(CoachTab tab);
QString titleOf(SettingsSection section);

// What covers the content panel. Two overlays are equal when they are the same kind and, for a
// transform or a first door, carry the same value.
struct WindowOverlay {
    enum class Kind {
        transform,
        firstDoor,
        settings,
        feedback,
        styleGuide,
        consent
    };
    Kind kind = Kind::settings;
    std::optional<Transform> transform;
    std::optional<FirstDoor> door;

    static WindowOverlay ofTransform(Transform t) { return {Kind::transform, t, std::nullopt}; }
    static WindowOverlay ofFirstDoor(FirstDoor d) { return {Kind::firstDoor, std::nullopt, d}; }
    static WindowOverlay settings() { return {Kind::settings, {}, {}}; }
    static WindowOverlay feedback() { return {Kind::feedback, {}, {}}; }
    static WindowOverlay styleGuide() { return {Kind::styleGuide, {}, {}}; }
    static WindowOverlay consent() { return {Kind::consent, {}, {}}; }

    // The scrim and Escape dismiss every overlay but the consent sheet, which only its own
    // buttons close.
    bool dismissible() const { return kind != Kind::consent; }
    bool operator==(const WindowOverlay&) const = default;
};

template <>
struct WireTable<WindowOverlay::Kind> {
    static constexpr const char* name = "window overlay";
    static constexpr WireRow<WindowOverlay::Kind> rows[] = {
        {WindowOverlay::Kind::transform, "transform"},   {WindowOverlay::Kind::firstDoor, "firstDoor"},
        {WindowOverlay::Kind::settings, "settings"},     {WindowOverlay::Kind::feedback, "feedback"},
        {WindowOverlay::Kind::styleGuide, "styleGuide"}, {WindowOverlay::Kind::consent, "consent"}};
};

} // namespace vq
