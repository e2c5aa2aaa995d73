// The desktop's colour scheme read from a desktop portal on a private session bus: a portal of
// the test's own, on its own connection, answers Read and announces changes with SettingChanged.
#include "platform/linux/PortalAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace vq;

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");

class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    quint32 scheme = 1;
    int reads = 0;

public Q_SLOTS:
    // Answers as the portal's Read does: the setting inside one variant more.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        ++reads;
        if (group != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(0u))));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(scheme))));
    }
};

class AppearancePortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "the session-bus fixture did not start";
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(bus.registerObject(kPath, &portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
    void TearDown() override
    {
        bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    }

    void announce(const QString& group, const QString& key, quint32 value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kSettings, QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(QVariant(value)));
        ASSERT_TRUE(bus.send(signal));
    }

    FakePortal portal;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
};

TEST_F(AppearancePortalTest, ReadsTheSchemeAtStartAndFollowsItsChanges)
{
    PortalAppearance appearance;
    QSignalSpy changed(&appearance, &Appearance::changed);
    EXPECT_FALSE(appearance.isDark()); // light until the portal answers
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(appearance.isDark());
    EXPECT_EQ(portal.reads, 1);

    announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 0);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_FALSE(appearance.isDark()); // no preference reads as light

    // Other settings change nothing; the next change of the scheme is followed.
    announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 1);
    announce(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 1);
    announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1);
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

#include "AppearancePortalTest.moc"
