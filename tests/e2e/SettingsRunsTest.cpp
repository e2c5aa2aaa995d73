// The settings card and the feedback sheet on the real binary, on a desktop whose portal answers
// dark: the title bar's gear opens the card, its sections switch, the account section names the
// signed-in e-mail, Escape closes the card; feedback sent from the
// coach tab names that page, and the sheet shows the report's number. The main window, the
// sign-in screen included, is drawn light all along.
#include "WindowReader.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalName = QStringLiteral("org.freedesktop.portal.Desktop");
// Far above what a dark window gives (its page is near black), below the light window's page.
constexpr double kLight = 0.75;

// The desktop's portal, answering that the desktop prefers dark.
class DarkPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    int reads = 0;

public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key)
    {
        ++reads;
        const bool scheme = group == QLatin1String("org.freedesktop.appearance") &&
            key == QLatin1String("color-scheme");
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(scheme ? 1u : 0u))));
    }
};

class SettingsRunsTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        const QJsonObject filed{{QStringLiteral("method"), QStringLiteral("POST")},
                                {QStringLiteral("path"), QStringLiteral("/api/v1/debug-reports")},
                                {QStringLiteral("json"), QJsonObject{{QStringLiteral("seq"), 4711}}}};
        const QString script = desktop.peerPath(QStringLiteral("routes.json"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("routes"), QJsonArray{filed}}}).toJson());
        file.close();

        ASSERT_NO_FATAL_FAILURE(desktop.startBus());
        // The portal's own connection to this test's bus, named once the bus runs.
        bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(bus.registerObject(kPortalPath, &portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(kPortalName));
        ASSERT_NO_FATAL_FAILURE(desktop.startKeyring());
        ASSERT_NO_FATAL_FAILURE(desktop.startService({QStringLiteral("--script"), script}));
        ASSERT_NO_FATAL_FAILURE(desktop.startTray());
        AppDesktop::setAccessibility(true);
    }
    void TearDown() override
    {
        EXPECT_TRUE(desktop.quitApp()) << appLog().toStdString();
        bus.unregisterService(kPortalName);
        bus.unregisterObject(kPortalPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        X11Test::TearDown();
    }

    // Signed in, the window opened as the desktop's link handler opens it.
    void openWindow()
    {
        ASSERT_NO_FATAL_FAILURE(desktop.storeSession(QStringLiteral("test-token"), QStringLiteral("fake-user-1")));
        ASSERT_NO_FATAL_FAILURE(desktop.startApp());
        ASSERT_TRUE(window.openWindow()) << "the window never showed its sidebar\n" << appLog().toStdString();
    }
    // The window is drawn light although the desktop, asked by the application, said dark.
    void expectLight(const char* what)
    {
        EXPECT_TRUE(waitUntil([&] { return portal.reads > 0; }, 20000)) << "the portal was never asked";
        double lightness = 0;
        EXPECT_TRUE(waitUntil([&] { return (lightness = meanLightness(window.picture())) > kLight; }, 20000))
            << what << " is drawn dark: mean lightness " << lightness;
    }
    QJsonObject lastRequest(const QString& path) const
    {
        QJsonObject last;
        for (const QJsonObject& r : desktop.requests())
            if (r.value(QStringLiteral("path")).toString() == path)
                last = r;
        return last;
    }

    AppDesktop desktop;
    WindowReader window{desktop};
    DarkPortal portal;
    QDBusConnection bus{QStringLiteral("portal")};
};

TEST_F(SettingsRunsTest, TheGearOpensTheCardWhichNamesTheAccountAndEscapeClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    expectLight("the main window");
    ASSERT_TRUE(window.click(QStringLiteral("Settings")));
    ASSERT_TRUE(waitUntil([&] { return window.hasButton(QStringLiteral("Privacy")); }, 30000)) << "no card came";
    ASSERT_TRUE(window.press(QStringLiteral("Experimental")));
    EXPECT_TRUE(waitUntil([&] { return window.switchState(QStringLiteral("Context accuracy")).has_value(); }, 30000))
        << "the experimental section never showed";

    // The account row names the person, with the signed-in e-mail under it.
    ASSERT_TRUE(window.press(QStringLiteral("Account")));
    EXPECT_TRUE(waitUntil(
        [&] {
            return window.read(QStringLiteral("description"), QStringLiteral("Fake Person")) ==
                QLatin1String("person@example.com");
        },
        30000))
        << "the account section does not name the signed-in e-mail";
    expectLight("the settings card");

    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}), 0);
    EXPECT_TRUE(waitUntil([&] { return !window.hasButton(QStringLiteral("Privacy")); }, 30000))
        << "Escape left the card open";
    EXPECT_TRUE(window.hasButton(QStringLiteral("Dictionary")));
}

// The switches of two sections flipped with the pointer are written to the preferences file by
// the binary's ahead-of-time compiled views.
TEST_F(SettingsRunsTest, TheSwitchesAreStoredInThePreferencesFile)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    ASSERT_TRUE(window.click(QStringLiteral("Settings")));
    ASSERT_TRUE(window.press(QStringLiteral("Privacy")));
    ASSERT_TRUE(window.flipSwitch(QStringLiteral("Keep recordings"), false));
    EXPECT_TRUE(waitUntil([] { return storedFlag(QStringLiteral("history.keepAudio")) == false; }, 10000));
    ASSERT_TRUE(window.press(QStringLiteral("Experimental")));
    ASSERT_TRUE(window.flipSwitch(QStringLiteral("Context accuracy"), false));
    EXPECT_TRUE(waitUntil([] { return storedFlag(QStringLiteral("dictation.contextAccuracy")) == false; }, 10000));
}

TEST_F(SettingsRunsTest, FeedbackFromTheCoachTabNamesThatPageAndShowsTheReportsNumber)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    ASSERT_TRUE(window.press(QStringLiteral("Coach")));
    ASSERT_TRUE(window.press(QStringLiteral("Feedback")));
    ASSERT_TRUE(window.typeInto(QStringLiteral("What happened, and what did you expect instead?"),
                                QStringLiteral("The coach page lost my place")));
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Return")}), 0);
    const QString path = QStringLiteral("/api/v1/debug-reports");
    ASSERT_TRUE(waitUntil([&] { return !lastRequest(path).isEmpty(); }, 30000)) << appLog().toStdString();
    const QJsonObject report = lastRequest(path).value(QStringLiteral("json")).toObject();
    const QJsonObject context = report.value(QStringLiteral("context")).toObject();
    EXPECT_EQ(context.value(QStringLiteral("page")).toString(), QStringLiteral("coach"))
        << QJsonDocument(report).toJson().toStdString();
    EXPECT_TRUE(waitUntil([&] { return window.shows(QStringLiteral("Your feedback arrived as report #4711")); }, 30000))
        << "the sheet never showed the report's number";
}

TEST_F(SettingsRunsTest, TheSignInScreenIsDrawnLightOnADarkDesktop)
{
    QProcess& app = desktop.app();
    app.setProcessEnvironment(desktop.environment());
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(QStringLiteral(VQ_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return window.hasButton(QStringLiteral("Continue with Google")); }, 60000))
        << "the sign-in screen never showed\n"
        << appLog().toStdString();
    expectLight("the sign-in screen");
}

} // namespace

#include "SettingsRunsTest.moc"
