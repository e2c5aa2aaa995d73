// The screen saver coming on, announced on the session bus of the session-bus fixture from a
// connection of the test's own, tells that the person left the session; going off tells nothing.
#include "platform/linux/SessionAway.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(SessionAwayTest, TheScreenSaverComingOnTellsThatThePersonLeft)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "the session-bus fixture did not start";
    QDBusConnection saver = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("saver"));
    ASSERT_TRUE(saver.isConnected());
    linuxdesktop::SessionAway away;
    QSignalSpy told(&away, &linuxdesktop::SessionAway::away);
    const auto announce = [&saver](const QString& path, const QString& interface, bool active) {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, QStringLiteral("ActiveChanged"));
        signal << active;
        return saver.send(signal);
    };

    ASSERT_TRUE(
        announce(QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"), false));
    ASSERT_TRUE(announce(QStringLiteral("/org/gnome/ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver"), true));
    ASSERT_TRUE(told.wait(5000));
    EXPECT_EQ(told.count(), 1) << "only the screen saver coming on";
    ASSERT_TRUE(
        announce(QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"), true));
    ASSERT_TRUE(told.wait(5000));
    EXPECT_EQ(told.count(), 2);
    QDBusConnection::disconnectFromBus(QStringLiteral("saver"));
}

} // namespace
