// The accessibility trust on a private session bus, where the at-spi bus launcher starts on
// demand and keeps IsEnabled in memory (session-bus fixture).
#include "X11Peers.h"
#include "support/ErrorOf.h"

#include "platform/AccessibilityTrust.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

TEST(AccessibilityTrustTest, TheBusIsOffUntilThePromptTurnsItOn)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "the session-bus fixture did not start";
    // The launcher keeps IsEnabled for as long as it runs, so the test sets its own starting point
    // instead of relying on the default.
    setAccessibilityBus(false);
    auto trust = makeAccessibilityTrust();
    EXPECT_EQ(finish(trust->read()).toOptional(), false);

    // No error means the prompt was answered. The same trust object is then read again, so an
    // answer remembered from the first read would fail.
    EXPECT_EQ(test::errorOf(finish(trust->prompt())), std::nullopt);
    EXPECT_EQ(finish(trust->read()).toOptional(), true);
}

TEST(AccessibilityTrustWithoutServiceTest, ABusWithoutTheServiceGivesNoAnswer)
{
    // A bus of our own that offers no services at all.
    QTemporaryDir dir;
    const QString config = dir.filePath("bus.conf");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<busconfig><type>session</type><listen>unix:dir=" + QFile::encodeName(dir.path()) +
               "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
               "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
    // Closing writes out the buffered bytes; the daemon must find the whole configuration when it
    // starts.
    file.close();
    QProcess bus;
    bus.setProcessChannelMode(QProcess::SeparateChannels);
    bus.setStandardErrorFile(QProcess::nullDevice());
    // With --nofork the daemon stays this QProcess's own child, so the kill below ends it. The
    // printed address is also the sign that it is up.
    bus.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address"});
    ASSERT_TRUE(bus.waitForReadyRead(5000));
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());

    auto trust = makeAccessibilityTrust();
    // The bus can be reached but nobody on it answers: that is an error of its own, not a reading
    // of "off".
    EXPECT_EQ(test::errorOf(finish(trust->read())), AccessibilityTrust::Error::noAnswer);
    EXPECT_EQ(test::errorOf(finish(trust->prompt())), AccessibilityTrust::Error::noAnswer);
    bus.kill();
    bus.waitForFinished();
}

TEST(AccessibilityTrustWithoutServiceTest, NoSessionBus)
{
    // No socket stands at this path, so the connection itself fails, which must be told apart from
    // a bus where the service is missing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    auto trust = makeAccessibilityTrust();
    EXPECT_EQ(test::errorOf(finish(trust->read())), AccessibilityTrust::Error::noSessionBus);
    EXPECT_EQ(test::errorOf(finish(trust->prompt())), AccessibilityTrust::Error::noSessionBus);
}

} // namespace
