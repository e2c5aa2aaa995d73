/*
 * Checks the texts that name microphones and sum up the spoken languages, and the highlight that
 * singles out the spoken languages in the general section. The text tests call static functions
 * and compare whole strings, so the short test texts have to be in place first. The highlight
 * tests share one window model and a test clock: the window holds the focus, the highlight watches
 * it while started, and clears it once the clock has moved on by the hold time. Time passes just
 * by advancing the clock, which makes the limits exact to the millisecond.
 */
#include "settings/page/GeneralSettingsModel.h"
#include "settings/page/LanguagesHighlight.h"

#include "core/Defaults.h"
#include "navigation/WindowSettings.h"
#include "support/TestClock.h"
#include "support/TestTexts.h"
#include "window/MainWindowModel.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

AudioDevice device(const QString& uid, const QString& name)
{
    AudioDevice d;
    d.uid = uid;
    d.name = name;
    return d;
}

test::TestTexts microphoneTexts()
{
    return test::TestTexts{
        {{QStringLiteral("settings.general.microphone.systemDefault"), QStringLiteral("System")},
         {QStringLiteral("settings.general.microphone.systemDefaultNamed %@"), QStringLiteral("System (%@)")},
         {QStringLiteral("mic.notConnected %@"), QStringLiteral("%@ (not connected)")},
         {QStringLiteral("mic.fallback %@"), QStringLiteral("%@ is missing")},
         {QStringLiteral("settings.dictation.languages.auto %lld"), QStringLiteral("auto %lld")},
         {QStringLiteral("settings.dictation.languages.ordered"), QStringLiteral("ordered")}}};
}

TEST(GeneralSettings, MicrophoneOptionsTitlesAndTheFallbackDetail)
{
    // Not read by name below, but the expected titles come from its texts, so it has to stay in
    // scope for the whole test.
    const auto texts = microphoneTexts();
    const QList<MicrophoneSelection::MenuRow> rows{{device(QStringLiteral("usb"), QStringLiteral("USB Mic")), true},
                                                   {device(QStringLiteral("bt"), QStringLiteral("Headset")), false}};
    // The empty uid comes first and means the system default; the rows' uids follow in the order
    // given.
    EXPECT_EQ(GeneralSettingsModel::microphoneOptions(rows),
              (QStringList{QString(), QStringLiteral("usb"), QStringLiteral("bt")}));
    EXPECT_EQ(GeneralSettingsModel::microphoneOptions({}), QStringList{QString()}) << "the system default alone";

    struct Case {
        QString uid;
        std::optional<AudioDevice> systemDefault;
        QString title;
    };
    // The rows decide the title: "usb" is connected and gets its bare name, "bt" is not and gets
    // the suffix, and a uid found in no row is shown as it is. The empty uid adds a device name
    // when the system default is known.
    const Case cases[] = {
        {QString(), std::nullopt, QStringLiteral("System")},
        {QString(), device(QStringLiteral("usb"), QStringLiteral("USB Mic")), QStringLiteral("System (USB Mic)")},
        {QStringLiteral("usb"), std::nullopt, QStringLiteral("USB Mic")},
        {QStringLiteral("bt"), std::nullopt, QStringLiteral("Headset (not connected)")},
        {QStringLiteral("gone"), std::nullopt, QStringLiteral("gone")},
        {QStringLiteral("USB"), std::nullopt, QStringLiteral("USB")}, // exact comparison
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralSettingsModel::microphoneTitle(c.uid, rows, c.systemDefault), c.title) << c.uid.toStdString();

    EXPECT_EQ(GeneralSettingsModel::microphoneDetail(MicReason::fallback(QStringLiteral("Headset"))),
              QStringLiteral("Headset is missing"));
    EXPECT_EQ(GeneralSettingsModel::microphoneDetail(MicReason::favourite()), QString());
    EXPECT_EQ(GeneralSettingsModel::microphoneDetail(MicReason::systemDefault()), QString());
}

TEST(GeneralSettings, TheLanguagesDetailCountsTheLimitUntilALanguageIsChosen)
{
    const auto texts = microphoneTexts();
    // With nothing chosen the text carries the limit, so "auto %lld" becomes "auto 3"; one chosen
    // language is enough to switch to the other text.
    EXPECT_EQ(GeneralSettingsModel::languagesSubtitle({}), QStringLiteral("auto 3"));
    EXPECT_EQ(GeneralSettingsModel::languagesSubtitle({QStringLiteral("fr")}), QStringLiteral("ordered"));
}

// The members refer to one another and are built from top to bottom, so this order matters. The
// highlight comes last and is therefore destroyed before the window it refers to.
class LanguagesHighlightTest : public test::ClockTest {
protected:
    Defaults defaults;
    PreferenceStore preferences{defaults};
    WindowSettings windowSettings{preferences};
    MainWindowModel window{windowSettings};
    LanguagesHighlight highlight{window, *clock};
};

TEST_F(LanguagesHighlightTest, TheRingHoldsForItsTimeThenTheFocusClears)
{
    window.openSettings(SettingsSection::general, SettingsFocus::spokenLanguages);
    highlight.start();
    EXPECT_TRUE(highlight.shown()) << "opened with the focus: shown from the first frame";
    // Both sides of the limit: one millisecond before it the ring still shows, and exactly at it
    // the ring and the window's focus go together.
    clock->advance(LanguagesHighlight::kHoldMs - 1);
    EXPECT_TRUE(highlight.shown());
    clock->advance(1);
    EXPECT_FALSE(highlight.shown());
    EXPECT_FALSE(window.settingsFocus());
}

TEST_F(LanguagesHighlightTest, AskingAgainWhileShownDoesNotRestartTheWait)
{
    highlight.start();
    window.setSettingsFocus(SettingsFocus::spokenLanguages);
    // 2000 + 400 reaches 2400 ms from the first asking. Had the second asking restarted the wait,
    // the focus would last until 4400.
    clock->advance(2000);
    window.setSettingsFocus(SettingsFocus::spokenLanguages);
    clock->advance(400);
    EXPECT_FALSE(window.settingsFocus()) << "the 2.4 s count from the first asking";

    window.setSettingsFocus(SettingsFocus::spokenLanguages);
    clock->advance(2399);
    EXPECT_TRUE(window.settingsFocus()) << "a new asking after the focus cleared waits afresh";
}

TEST_F(LanguagesHighlightTest, LeavingTheSectionClearsTheFocusAtOnce)
{
    highlight.start();
    window.setSettingsFocus(SettingsFocus::spokenLanguages);
    clock->advance(500);
    highlight.stop();
    EXPECT_FALSE(window.settingsFocus());
    // After the stop the highlight no longer reacts to a new focus, even over a time several times
    // the hold.
    window.setSettingsFocus(SettingsFocus::spokenLanguages);
    clock->advance(10000);
    EXPECT_TRUE(window.settingsFocus()) << "off screen, nothing takes the focus away";
}

} // namespace
