// The desktop's colour scheme read from a desktop portal on a private session bus: a portal of
// the test's own, on its own connection, answers Read and announces changes with SettingChanged.
#include "platform/linux/PortalAppearance.h"
#include "support/SettingsPortal.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace vq;

namespace {

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kScheme = QStringLiteral("color-scheme");

class AppearancePortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "the session-bus fixture did not start";
        portal.values[{kAppearance, kScheme}] = 1u;
        ASSERT_TRUE(portal.start());
    }

    test::SettingsPortal portal;
};

TEST_F(AppearancePortalTest, ReadsTheSchemeAtStartAndFollowsItsChanges)
{
    PortalAppearance appearance;
    QSignalSpy changed(&appearance, &Appearance::changed);
    EXPECT_FALSE(appearance.isDark()); // light until the portal answers
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(appearance.isDark());
    EXPECT_EQ(portal.reads, 1);

    ASSERT_TRUE(portal.announce(kAppearance, kScheme, 0u));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_FALSE(appearance.isDark()); // no preference reads as light

    // Other settings change nothing; the next change of the scheme is followed.
    ASSERT_TRUE(portal.announce(kAppearance, QStringLiteral("accent-color"), 1u));
    ASSERT_TRUE(portal.announce(QStringLiteral("org.gnome.desktop.interface"), kScheme, 1u));
    ASSERT_TRUE(portal.announce(kAppearance, kScheme, 1u));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(appearance.isDark());
    EXPECT_EQ(changed.count(), 3);
}

TEST(AppearanceWithoutPortalTest, NoPortalOnTheBusMeansLight)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    PortalAppearance appearance;
    QSignalSpy changed(&appearance, &Appearance::changed);
    EXPECT_FALSE(changed.wait(1500));
    EXPECT_FALSE(appearance.isDark());
}

} // namespace
