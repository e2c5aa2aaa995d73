/*
 * Tests the models behind the system, coach, experimental and shortcut sections without drawing
 * them. Each model works on settings objects handed to it, so a test writes through the model and
 * reads the setting, or changes the setting and reads the model. Rules that need no state are
 * checked through static functions and tables of cases. A test clock, a fake key layout and a fake
 * accessibility trust stand in for the desktop, so time, keys and permission are set by the test.
 */
#include "settings/page/CoachSettingsModel.h"
#include "settings/page/ExperimentalSettingsModel.h"
#include "settings/page/ShortcutSettingsModel.h"
#include "settings/page/SystemSettingsModel.h"

#include "app/launch/LaunchAtLogin.h"
#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "dictation/AccessibilityPermission.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSectionModel.h"
#include "hotkeys/ShortcutSettings.h"
#include "pill/bar/BarSettings.h"
#include "platform/EventSource.h"
#include "service/ServerFlags.h"
#include "style/StyleSettings.h"
#include "support/ModelRows.h"
#include "support/TestClock.h"
#include "support/TestSettings.h"
#include "support/TestTexts.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(SystemSettings, TheLaunchDetailIsTheApprovalTextElseTheLastFailure)
{
    test::TestTexts texts{
        {{QStringLiteral("settings.general.launchAtLogin.needsApproval"), QStringLiteral("approve")}}};
    // The approval text wins even when a failure is also at hand; the failure shows just when no
    // approval is needed, and with neither the detail is empty.
    EXPECT_EQ(SystemSettingsModel::launchDetail(true, QStringLiteral("disk full")), QStringLiteral("approve"));
    EXPECT_EQ(SystemSettingsModel::launchDetail(false, QStringLiteral("disk full")), QStringLiteral("disk full"));
    EXPECT_EQ(SystemSettingsModel::launchDetail(false, QString()), QString());
}

// The model refers to the settings, the launch object and the clock, so it is declared after them.
class SystemSettingsTest : public test::ClockTest {
protected:
    test::TestTexts texts{{{QStringLiteral("settings.system.position.hiddenUntil %@"), QStringLiteral("until %@")}}};
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    LaunchAtLogin launch{defaults, [] { return QStringLiteral("/opt/voxquill/bin/voxquill"); }};
    SystemSettingsModel model{settings.bar(), launch, *clock};
};

TEST_F(SystemSettingsTest, TheHiddenLineShowsOnlyWhileTheMomentIsAhead)
{
    // Taken from the same test clock the model was given, so "ahead" and "past" do not depend on
    // how fast the test runs.
    const QDateTime now = clock->now();
    const QDateTime later = now.addSecs(3600);
    settings.bar().setBarHiddenUntil(later);
    // The line holds the time of day alone, in the locale's short format, so the expected text is
    // built the same way and not written out.
    EXPECT_EQ(model.hiddenLine(), QStringLiteral("until ") + QLocale().toString(later.time(), QLocale::ShortFormat));
    // A moment one second in the past already gives an empty line, without showBarNow having been
    // called.
    settings.bar().setBarHiddenUntil(now.addSecs(-1));
    EXPECT_EQ(model.hiddenLine(), QString());
    settings.bar().setBarHiddenUntil(later);
    model.showBarNow();
    EXPECT_FALSE(settings.bar().barHiddenUntil());
    EXPECT_FALSE(defaults.contains(QStringLiteral("app.barHiddenUntil"))) << "the stored key goes";
}

TEST_F(SystemSettingsTest, TheSwitchWritesAndRemovesTheAutostartEntry)
{
    // The entry must be absent at the start, or its presence later would not prove that the switch
    // wrote it.
    ASSERT_FALSE(QFile::exists(LaunchAtLogin::entryPath()));
    model.setLaunchEnabled(true);
    EXPECT_TRUE(model.launchEnabled());
    EXPECT_TRUE(QFile::exists(LaunchAtLogin::entryPath()));
    // The entry goes under the configuration folder named by the environment, so the environment
    // of the test run decides where this file is written.
    EXPECT_TRUE(LaunchAtLogin::entryPath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    model.setLaunchEnabled(false);
    EXPECT_FALSE(model.launchEnabled());
    EXPECT_FALSE(QFile::exists(LaunchAtLogin::entryPath()));
    EXPECT_EQ(model.launchDetail(), QString());
}

// The stored dwell is a name, and the display turns it into seconds: standard is 10 s for the
// starter display and 20 s for the full one.
TEST(CoachSettings, DwellSecondsDoubleForTheFullDisplay)
{
    struct Case {
        CoachDwell dwell;
        int starter, full;
    };
    for (const Case& c :
         {Case{CoachDwell::brief, 5, 10}, Case{CoachDwell::standard, 10, 20}, Case{CoachDwell::long_, 20, 40}}) {
        EXPECT_EQ(CoachSettingsModel::dwellSeconds(c.dwell, CoachDisplay::starter), c.starter);
        EXPECT_EQ(CoachSettingsModel::dwellSeconds(c.dwell, CoachDisplay::full), c.full);
    }
}

TEST(CoachSettings, TheDwellOptionsFollowTheDisplayWithoutChangingTheStoredDwell)
{
    // The option text takes the dwell's title and its seconds in that order: "Long" and 40 give
    // "Long, 40 s".
    test::TestTexts texts{{{QStringLiteral("settings.coach.dwell.option %@ %lld"), QStringLiteral("%@, %lld s")},
                           {QStringLiteral("coach.dwell.long"), QStringLiteral("Long")},
                           {QStringLiteral("coach.dwell.long.blurb %lld"), QStringLiteral("stays %lld s")}}};
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    CoachSettingsModel model{settings.coach()};
    model.setDisplay(QStringLiteral("full"));
    model.setDwell(QStringLiteral("long"));
    EXPECT_EQ(model.dwellTitle(model.dwell()), QStringLiteral("Long, 40 s"));
    EXPECT_EQ(model.dwellDetail(), QStringLiteral("stays 40 s"));
    // Changing the display halves the seconds shown, from 40 to 20, while the setting checked
    // below remains the long dwell.
    model.setDisplay(QStringLiteral("starter"));
    EXPECT_EQ(model.dwellTitle(model.dwell()), QStringLiteral("Long, 20 s"));
    EXPECT_EQ(model.dwellDetail(), QStringLiteral("stays 20 s"));
    EXPECT_EQ(settings.coach().coachDwell(), CoachDwell::long_);
    EXPECT_EQ(model.dwells(),
              (QStringList{QStringLiteral("brief"), QStringLiteral("standard"), QStringLiteral("long")}));
}

TEST(ExperimentalSettings, EarlyUpdatesReadTheServiceFlagAbsentAsOff)
{
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    ExperimentalSettingsModel model{settings.store(), defaults};
    // The key has not been written yet, and a missing key counts as off.
    EXPECT_FALSE(model.earlyUpdates());
    // Written after the model was built, so the model must not rely on a value read once at
    // construction.
    defaults.set(ServerFlags::dogfoodUpdatesRow.key, true);
    EXPECT_TRUE(model.earlyUpdates());
}

TEST(ShortcutSettings, OnlyAKeyWithoutModifiersThatTypesACharacterSwallowsTyping)
{
    const test::FakeKeyLayout layout(test::FakeKeyLayout::us());
    constexpr quint16 kA = 0, kF5 = 96, kSpace = 49;
    struct Case {
        const char* name;
        Shortcut shortcut;
        bool warns;
    };
    // A warning needs all of this at once: a key, no modifier, no mouse button, and a character
    // typed by the layout. Space is the exception, as it does not warn even when bare. The name of
    // each case is printed when it fails.
    const Case cases[] = {
        {"bare A", Shortcut::key(kA), true},
        {"bare F5", Shortcut::key(kF5), false},
        {"bare Space", Shortcut::key(kSpace), false},
        {"Shift+A", Shortcut::key(kA, EventFlag::shift), false},
        {"a key the layout types nothing with", Shortcut::key(7), false},
        {"right Ctrl alone", Shortcut::modifiers({KeyCode::rightControl}), false},
        {"mouse chord with A", Shortcut::mouseChord(3, kA, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortcutSettingsModel::swallowsTyping({c.shortcut}, layout), c.warns) << c.name;
}

// The section model and the settings model share the same shortcut settings, layout and capture,
// so a change made through the settings reaches both. The members are built from top to bottom,
// and the model needs all those above it.
class ShortcutSettingsTest : public test::ClockTest {
protected:
    // The constructor body runs after the members are built, so the permission object already has
    // this fake. The test keeps its own shared pointer to change and read it later.
    ShortcutSettingsTest() { trust->trusted = false; }

    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    std::shared_ptr<test::FakeAccessibilityTrust> trust = std::make_shared<test::FakeAccessibilityTrust>();
    AccessibilityPermission permission{trust};
    ShortcutCapture capture{*clock};
    ShortcutSectionModel section{settings.hotkeys(), layout, capture};
    ShortcutSettingsModel model{settings.hotkeys(), settings.style(), layout, capture, permission, section};
};

TEST_F(ShortcutSettingsTest, ABareLetterOnAnUnlistedGestureStillWarns)
{
    EXPECT_FALSE(model.bareKeyWarning());
    // Polish has no row in the list of gestures, so the warning has to look at the stored
    // shortcuts and not just at the rows.
    settings.hotkeys().setPolish({Shortcut::key(0)});
    EXPECT_TRUE(model.bareKeyWarning());
}

TEST_F(ShortcutSettingsTest, TranslatingIsBoundOnlyWithAnotherSpokenLanguage)
{
    // Reads the rows anew on each call, so a state from before a language change is not reused. A
    // missing row gives an empty map, whose "unavailable" reads as false; the first expectation of
    // true therefore also proves that the row exists.
    const auto translateRow = [&] {
        for (const QVariantMap& row : test::rowsOf(*model.gestures()))
            if (row.value(QStringLiteral("name")) == QStringLiteral("toggleTranslate"))
                return row;
        return QVariantMap();
    };
    EXPECT_EQ(model.gestures()->rowCount(), 5);
    EXPECT_TRUE(translateRow().value(QStringLiteral("unavailable")).toBool());
    // German beside English gives translating something to work from, so the row becomes available
    // without the model being rebuilt.
    settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("de")});
    EXPECT_FALSE(translateRow().value(QStringLiteral("unavailable")).toBool());
    EXPECT_TRUE(model.translateAvailable());
    EXPECT_NE(model.slotsOf(QStringLiteral("proofread")), nullptr);
    // An unknown gesture name gives null, so callers have to check the result before using it.
    EXPECT_EQ(model.slotsOf(QStringLiteral("nonsense")), nullptr);
}

TEST_F(ShortcutSettingsTest, TheBannerButtonTurnsTheAccessibilityBusOn)
{
    model.enableAccessibility();
    // Lets work queued on the event loop run before the fake is read. The trust was set to false
    // in the constructor, so true here comes from the one prompt.
    QCoreApplication::processEvents();
    EXPECT_EQ(trust->prompts, 1);
    EXPECT_TRUE(trust->trusted);
}

} // namespace
