// Which installed entry opens the desktop's accessibility and sound settings, on a fake desktop.
#include "onboarding/SettingsPanels.h"

#include "fakes/FakeDesktopApps.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

using Panel = SettingsPanels::Panel;
using Launch = FakeDesktopApps::Launch;

// Each row installs some entries and names the one launch expected from the opener. The order of
// preference is the code's own and not that of installing: `volumeControlFirst` installs the sound
// panel before `pavucontrol.desktop`, yet the latter opens. A main entry is launched with the
// panel's name, a panel entry with nothing.
TEST(SettingsPanelsTest, TheFirstInstalledEntryOpensEachPanel)
{
    const QString universalAccess = QStringLiteral("universal-access");
    const QString sound = QStringLiteral("sound");
    const struct {
        const char* name;
        QStringList installed;
        Panel panel;
        std::optional<Launch> opens; // none: no opener
    } rows[] = {
        // What the control centre's package installs: its panel entries and its main entry.
        {"controlCentreAccessibility",
         {"org.gnome.Settings.desktop", "gnome-universal-access-panel.desktop", "gnome-sound-panel.desktop"},
         Panel::accessibility,
         Launch{"gnome-universal-access-panel.desktop", {}, {}}},
        {"controlCentreSound",
         {"org.gnome.Settings.desktop", "gnome-universal-access-panel.desktop", "gnome-sound-panel.desktop"},
         Panel::sound,
         Launch{"gnome-sound-panel.desktop", {}, {}}},
        {"mainEntryOnly",
         {"org.gnome.Settings.desktop"},
         Panel::accessibility,
         Launch{"org.gnome.Settings.desktop", {universalAccess}, {}}},
        {"olderMainEntry",
         {"gnome-control-center.desktop"},
         Panel::sound,
         Launch{"gnome-control-center.desktop", {sound}, {}}},
        {"volumeControlFirst",
         {"gnome-sound-panel.desktop", "pavucontrol.desktop"},
         Panel::sound,
         Launch{"pavucontrol.desktop", {}, {}}},
        {"volumeControlIsNoAccessibilityPanel", {"pavucontrol.desktop"}, Panel::accessibility, std::nullopt},
        {"bareDesktop", {"org.xfce.mousepad.desktop"}, Panel::sound, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh fake for each row, so that neither installed entries nor recorded launches carry
        // over.
        FakeDesktopApps apps;
        for (const QString& id : row.installed)
            apps.install(id, id);
        const auto open = SettingsPanels::opener(apps, row.panel);
        // The assertion also guards the `*row.opens` below: past it, an opener that exists means a
        // row with a launch.
        ASSERT_EQ(bool(open), row.opens.has_value());
        if (!open)
            continue;
        open();
        // The whole list is compared, so a launch made already while the opener was being chosen,
        // or a second one, would fail here too.
        EXPECT_EQ(apps.launches, QList<Launch>{*row.opens});
    }
}

TEST(SettingsPanelsTest, AFailedStartIsNoCrash)
{
    FakeDesktopApps apps;
    apps.install(QStringLiteral("pavucontrol.desktop"), QStringLiteral("Volume Control"));
    // Failing launches do not change which opener is chosen: it is still there, and the failure
    // comes only when it is called.
    apps.failLaunches = true;
    const auto open = SettingsPanels::opener(apps, Panel::sound);
    ASSERT_TRUE(open);
    open();
    EXPECT_TRUE(apps.launches.isEmpty());
}

} // namespace
