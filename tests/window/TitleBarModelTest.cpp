/*
 * Checks a title bar model against real settings, window and key layout objects: what its labels
 * read, and what its pills and translate switch do to the window. Each test changes the settings
 * first and then reads the bar, so the labels must follow the settings without a new bar being
 * built. Actions are judged by their traces elsewhere: the overlay, section and focus held by the
 * window model, the translate setting, and the events handed to the tip sink.
 */
#include "window/TitleBarModel.h"
#include "navigation/WindowSettings.h"

#include "core/Defaults.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "style/StyleSettings.h"
#include "support/TestSettings.h"
#include "window/MainWindowModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

class TitleBarModelTest : public ::testing::Test {
protected:
    // The order of these members matters: they are built from top to bottom, and each one takes
    // those above it as constructor arguments, with the bar last because it needs the settings,
    // the window and the layout.
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    MainWindowModel window{settings.window()};
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    TitleBarModel bar{settings.hotkeys(), settings.style(), window, layout};
};

TEST_F(TitleBarModelTest, LanguagesReadAsTheFirstNameThenTheOthersOwnNames)
{
    EXPECT_EQ(bar.firstLanguage(), QStringLiteral("Any language")) << "none: any language";
    EXPECT_EQ(bar.otherLanguages(), QString());

    // The spy starts after the checks on the empty list, so it counts just the two language
    // changes below. At least two signals are asked for, which leaves the model free to emit more
    // than one per change.
    QSignalSpy changed(&bar, &TitleBarModel::changed);
    settings.style().setPreferredLanguages({QStringLiteral("fr")});
    EXPECT_EQ(bar.firstLanguage(), QStringLiteral("French"));
    EXPECT_EQ(bar.otherLanguages(), QString()) << "one language: no plus part";
    settings.style().setPreferredLanguages({QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("pt-br")});
    EXPECT_EQ(bar.otherLanguages(), QStringLiteral("+ Deutsch + Português"));
    EXPECT_GE(changed.count(), 2);

    EXPECT_EQ(TitleBarModel::autonym(QStringLiteral("fr-CA")), QStringLiteral("Français"));
    EXPECT_EQ(TitleBarModel::autonym(QStringLiteral("es")), QStringLiteral("Español"));
}

TEST_F(TitleBarModelTest, TheKeyPillNamesTheFirstDictateShortcut)
{
    // The expected label is computed with the same layout the bar was given, so a new default
    // shortcut does not break this test.
    EXPECT_EQ(bar.keyLabel(), ShortcutSettings::defaultDictation().displayString(layout));
    settings.hotkeys().setDictation({});
    EXPECT_EQ(bar.keyLabel(), QStringLiteral("\u2014")) << "none: an em dash";
}

TEST_F(TitleBarModelTest, TranslateSwitchesOnlyWithAnotherLanguageAndOtherwiseOpensTheLanguages)
{
    // No event is reported before a sink is set; every switch after, as made on the bar.
    settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("fr")});
    // Two switches without a sink bring translate back to where it was, so the later checks start
    // from off. They must leave nothing behind, since the event list at the end is compared
    // exactly.
    bar.toggleTranslate();
    bar.toggleTranslate();
    QList<TipEvent> events;
    bar.setTipSink([&events](const TipEvent& event) { events.append(event); });

    // Two entries are not enough: "en" and "en-GB" count as one language, so there is nothing to
    // translate between. The toggle then leaves the setting off and opens the general section with
    // the focus on the spoken languages.
    settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("en-GB")});
    EXPECT_FALSE(bar.translateAvailable());
    bar.toggleTranslate();
    EXPECT_FALSE(settings.style().translateEnabled());
    EXPECT_EQ(window.overlay(), WindowOverlay::settings());
    EXPECT_EQ(window.settingsSection(), SettingsSection::general);
    EXPECT_EQ(window.settingsFocus(), SettingsFocus::spokenLanguages);

    // Closing the overlay here lets the check after the next toggle prove that a real switch opens
    // no settings.
    window.closeOverlay();
    settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("fr")});
    EXPECT_TRUE(bar.translateAvailable());
    bar.toggleTranslate();
    EXPECT_TRUE(bar.translateOn());
    EXPECT_FALSE(window.overlay());
    bar.toggleTranslate();
    EXPECT_FALSE(bar.translateOn());
    // Exactly two events, on and then off, also shows that the toggle which opened the settings
    // reported no switch.
    EXPECT_EQ(events,
              (QList<TipEvent>{TipEvent::translateSwitched(true, true), TipEvent::translateSwitched(false, true)}));
}

TEST_F(TitleBarModelTest, PillsOpenTheirSettings)
{
    struct Case {
        const char* name;
        void (TitleBarModel::*open)();
        SettingsSection section;
    } const cases[] = {
        {"microphone", &TitleBarModel::openMicrophoneSettings, SettingsSection::general},
        {"key", &TitleBarModel::openKeySettings, SettingsSection::shortcuts},
        {"languages", &TitleBarModel::openLanguageSettings, SettingsSection::general},
        {"settings: the section shown last", &TitleBarModel::openSettings, SettingsSection::privacy},
    };
    for (const Case& c : cases) {
        // Each round starts from the privacy section with a focus set. The pills must therefore
        // replace the section, plain settings must keep it, and all four must clear the focus.
        window.setSettingsSection(SettingsSection::privacy);
        window.setSettingsFocus(SettingsFocus::spokenLanguages);
        (bar.*c.open)();
        EXPECT_EQ(window.overlay(), WindowOverlay::settings()) << c.name;
        EXPECT_EQ(window.settingsSection(), c.section) << c.name;
        EXPECT_FALSE(window.settingsFocus()) << c.name << ": no focus";
    }
    EXPECT_EQ(bar.microphoneName(), QStringLiteral("System default")) << "no selection: the system's default input";
    EXPECT_FALSE(bar.microphoneIsFallback());
}

} // namespace
