/*
 * Tests the settings card's model: its version line, its sidebar and its moves between sections.
 * The card is built on the main window model, which holds the open overlay, the section and the
 * focus; the card's calls change that state and its own section follows it. The tests therefore
 * act on either object and check the other.
 */
#include "settings/page/SettingsCard.h"

#include "core/Defaults.h"
#include "hotkeys/Shortcut.h"
#include "navigation/WindowSettings.h"
#include "support/ModelRows.h"
#include "support/TestTexts.h"
#include "window/MainWindowModel.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class SettingsCardTest : public ::testing::Test {
protected:
    // The first place in the version text takes the product's name and the second the version.
    test::TestTexts texts{{{QStringLiteral("frame.settings.version %@ %@"), QStringLiteral("%@ version %@")},
                           {QStringLiteral("settings.section.general"), QStringLiteral("General")}}};
    Defaults defaults;
    PreferenceStore preferences{defaults};
    WindowSettings windowSettings{preferences};
    MainWindowModel window{windowSettings};
    SettingsCard card{window, QStringLiteral("2.5.1")};
};

TEST_F(SettingsCardTest, TheVersionLineNamesTheProductAndTheVersionOrZeros)
{
    EXPECT_EQ(card.versionLine(), QStringLiteral("Voxquill version 2.5.1"));
    // An empty version becomes 0.0.0, so the line does not end in a blank.
    EXPECT_EQ(SettingsCard::versionLine(QString()), QStringLiteral("Voxquill version 0.0.0"));
}

TEST_F(SettingsCardTest, TheSidebarListsTwoGroupsInTheirOrder)
{
    QStringList names;
    for (const QVariantMap& g : test::rowsOf(*card.groups())) {
        QStringList group;
        // The sidebar is a model of models: each group's row carries its sections as an item model
        // pointer inside a variant, which has to be taken out before its rows can be read.
        for (const QVariantMap& s : test::rowsOf(*g.value(QStringLiteral("sections")).value<QAbstractItemModel*>()))
            group << s.value(QStringLiteral("name")).toString();
        names << group.join(QLatin1Char(' '));
    }
    // Both orders count here, that of the groups and that of the sections within them.
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("general system coach shortcuts experimental"),
                           QStringLiteral("account privacy")}));
    const QVariantMap first = test::rowsOf(
        *test::rowsOf(*card.groups())[0].value(QStringLiteral("sections")).value<QAbstractItemModel*>())[0];
    EXPECT_EQ(first.value(QStringLiteral("title")).toString(), QStringLiteral("General"));
}

TEST_F(SettingsCardTest, ARowSelectsItsSectionAndTheCardOpensAgainOnIt)
{
    window.openSettings();
    card.select(QStringLiteral("privacy"));
    EXPECT_EQ(window.settingsSection(), SettingsSection::privacy);
    card.select(QStringLiteral("nonsense"));
    EXPECT_EQ(window.settingsSection(), SettingsSection::privacy) << "an unknown name changes nothing";

    // Closing drops the overlay but leaves the section alone, which is why opening without a
    // section returns to privacy. A section passed to openSettings takes precedence over the
    // remembered one.
    card.close();
    EXPECT_FALSE(window.overlay());
    window.openSettings();
    EXPECT_EQ(window.settingsSection(), SettingsSection::privacy) << "opened without a section: the last one";
    window.openSettings(SettingsSection::shortcuts);
    EXPECT_EQ(window.settingsSection(), SettingsSection::shortcuts);
}

// A section's links move the card to another section: its shown section follows, and the
// spoken languages' link singles them out in the general section.
TEST_F(SettingsCardTest, ASectionsLinkShowsTheOtherSectionAndTheCardFollows)
{
    // Opened with a focus on purpose, so that the link below has something to clear.
    window.openSettings(SettingsSection::general, SettingsFocus::spokenLanguages);
    int changes = 0;
    QObject::connect(&card, &SettingsCard::sectionChanged, [&] { ++changes; });

    card.open(QStringLiteral("shortcuts"));
    EXPECT_EQ(card.section(), QStringLiteral("shortcuts"));
    EXPECT_FALSE(window.settingsFocus()) << "nothing singled out in the section opened";
    // One move from general to shortcuts gives one signal, even though the focus changed in the
    // same step.
    EXPECT_EQ(changes, 1);

    // Sets the section and the focus together and leaves the card open.
    card.openSpokenLanguages();
    EXPECT_EQ(card.section(), QStringLiteral("general"));
    EXPECT_EQ(window.settingsFocus(), SettingsFocus::spokenLanguages);
    EXPECT_TRUE(window.overlay());

    card.open(QStringLiteral("nonsense"));
    EXPECT_EQ(card.section(), QStringLiteral("general")) << "an unknown name changes nothing";
    // An unknown name must leave the focus alone as well, so the name has to be checked before
    // anything is cleared.
    EXPECT_EQ(window.settingsFocus(), SettingsFocus::spokenLanguages);
}

TEST_F(SettingsCardTest, TheCloseButtonTheScrimAndEscapeAllCloseTheCard)
{
    // The two lambdas have different types, so each is wrapped in a std::function to let one list
    // hold both.
    for (auto close : {std::function<void()>([&] { card.close(); }), std::function<void()>([&] {
                           window.dismissOverlay(); // the scrim's click and Escape
                       })}) {
        window.openSettings(SettingsSection::coach);
        ASSERT_TRUE(window.overlay());
        close();
        EXPECT_FALSE(window.overlay());
        // Either way of closing keeps the section, so the next opening can return to it.
        EXPECT_EQ(window.settingsSection(), SettingsSection::coach);
    }
}

} // namespace
