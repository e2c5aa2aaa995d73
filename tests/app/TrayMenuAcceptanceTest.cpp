// The real binary's tray menu, read and pressed as a screen reader does (pyatspi, in its own
// process), with the application signed in against the fake: its items and their state, Quit
// ending with status 0, Help → Reset leaving one fresh signed-out instance, the menu's Translate
// switch kept on this machine while the account's settings cannot be read (and never pushed over
// them), launch at login written for a binary whose path needs quoting and never written again
// once removed, and the note on the main window's first close only.
#include "app/launch/LaunchAtLogin.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "platform/linux/AppDesktop.h"
#include "platform/linux/TrayMenu.h"
#include "platform/linux/TrayPeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTest>

#include <csignal>
#include <unistd.h>

using namespace vq;
using namespace vq::test;

namespace {

class TrayMenuAcceptanceTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(desktop.startBus());
        ASSERT_NO_FATAL_FAILURE(AppDesktop::setAccessibility(true));
        ASSERT_NO_FATAL_FAILURE(desktop.startKeyring());
    }
    void TearDown() override
    {
        if (relaunched > 0) {
            ::kill(pid_t(relaunched), SIGTERM);
            waitUntil([&] { return ::kill(pid_t(relaunched), 0) != 0; }, 15000);
        }
        if (!linkedBinary.isEmpty())
            QDir(QFileInfo(linkedBinary).absolutePath()).removeRecursively();
        EXPECT_TRUE(desktop.quitApp()) << "the application did not end cleanly";
        X11Test::TearDown();
    }

    // Signed in against the fake (answering with `routes`), the tray up, the application started.
    void startSignedIn(const QJsonArray& routes = {}, const QString& program = {})
    {
        QStringList arguments;
        if (!routes.isEmpty()) {
            const QString path = desktop.peerPath(QStringLiteral("routes.json"));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(QJsonObject{{"routes", routes}}).toJson());
            arguments << QStringLiteral("--script") << path;
        }
        ASSERT_NO_FATAL_FAILURE(desktop.startService(arguments));
        ASSERT_NO_FATAL_FAILURE(desktop.storeSession(QStringLiteral("test-token"), QStringLiteral("fake-user-1")));
        ASSERT_NO_FATAL_FAILURE(desktop.startTray());
        ASSERT_NO_FATAL_FAILURE(desktop.startApp(program));
    }

    AppDesktop desktop;
    qint64 relaunched = 0; // an instance the application started, ended with the test
    QString linkedBinary;
};

} // namespace

TEST_F(TrayMenuAcceptanceTest, SignedInTheMenuListsItsItemsAndQuitEndsWithStatusZero)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const QJsonArray items = openTrayMenu(desktop.app().processId());
    ASSERT_FALSE(items.isEmpty());

    // The status line names the dictate key: nothing stops dictation.
    const FakeKeyLayout layout{FakeKeyLayout::us()};
    const QString status = localized("menu.status.holdToDictate %@",
                                     Shortcut::displayString({ShortcutSettings::defaultDictation()}, layout));
    EXPECT_EQ(items.first()[QStringLiteral("name")].toString(), status);
    EXPECT_FALSE(items.first()[QStringLiteral("enabled")].toBool()) << "the status line is text only";

    const QString product = QStringLiteral("Voxquill");
    const QStringList wanted = {status,
                                localized("menu.handsFree.start"),
                                localized("menu.pasteLast"),
                                localized("menu.translate"),
                                localized("menu.transformSelection"),
                                localized("menu.open %@", product),
                                localized("menu.history"),
                                localized("menu.microphone"),
                                localized("menu.settings"),
                                localized("menu.help"),
                                localized("menu.quit %@", product)};
    EXPECT_TRUE(inOrder(menuNames(items), wanted)) << menuNames(items).join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(menuNames(items).last(), wanted.last()) << "quit comes last";

    EXPECT_TRUE(menuItem(items, localized("menu.handsFree.start"))[QStringLiteral("enabled")].toBool())
        << "hands-free is available signed in";
    EXPECT_FALSE(menuItem(items, localized("menu.pasteLast"))[QStringLiteral("enabled")].toBool())
        << "nothing to paste yet";
    EXPECT_FALSE(menuItem(items, localized("menu.translate"))[QStringLiteral("enabled")].toBool())
        << "no other spoken language";
    const QJsonArray transforms =
        menuItem(items, localized("menu.transformSelection"))[QStringLiteral("items")].toArray();
    EXPECT_EQ(menuNames(transforms),
              (QStringList{localized("transform.proofread.title"), localized("transform.polish.title"),
                           localized("transform.prompt.title"), localized("transform.nativize.title")}));
    for (const QJsonValue& transform : transforms)
        EXPECT_TRUE(transform[QStringLiteral("enabled")].toBool());
    const QJsonArray microphones = menuItem(items, localized("menu.microphone"))[QStringLiteral("items")].toArray();
    ASSERT_FALSE(microphones.isEmpty());
    EXPECT_TRUE(microphones.first()[QStringLiteral("checked")].toBool())
        << "the system default comes first and is the choice";
    const QJsonArray help = menuItem(items, localized("menu.help"))[QStringLiteral("items")].toArray();
    EXPECT_TRUE(
        inOrder(menuNames(help),
                {localized("menu.help.walkthrough"), localized("menu.help.feedback"), localized("menu.help.reset")}))
        << menuNames(help).join(QStringLiteral(" | ")).toStdString();

    // Quit, pressed as a screen reader presses it.
    EXPECT_EQ(pyatspiMenu(desktop.app().processId(), localized("menu.quit %@", product))[QStringLiteral("pressed")],
              localized("menu.quit %@", product));
    ASSERT_TRUE(desktop.app().waitForFinished(20000)) << "Quit ends the application";
    EXPECT_EQ(desktop.app().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desktop.app().exitCode(), 0);
}

TEST_F(TrayMenuAcceptanceTest, HelpResetLeavesOneFreshSignedOutInstance)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const qint64 pid = desktop.app().processId();
    ASSERT_TRUE(waitUntil([] {
        return Defaults(Defaults::defaultFilePath()).contains(QString::fromLatin1(LaunchAtLogin::kAskedKey));
    })) << "the signed-in launch keeps a preference of its own";
    ASSERT_FALSE(openTrayMenu(pid).isEmpty());
    closeTrayMenu();

    // As a person goes: up from no item is Quit, once more Help; Right opens its submenu on the
    // walkthrough, and two down (past the feedback) is Reset.
    rightClickTrayIcon();
    QTest::qWait(1500); // the menu opens
    xdotool({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Right"),
             QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    // The question before the reset, answered as a screen reader does.
    const QString confirm = localized("reset.confirm");
    ASSERT_TRUE(waitUntil(
        [&] {
            return output(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(VQ_ATSPI_PRESS), QStringLiteral("do"), confirm})
                .contains(QLatin1String("pressed"));
        },
        15000))
        << "the reset was not asked about";

    ASSERT_TRUE(desktop.app().waitForFinished(20000)) << "the old instance ends";
    EXPECT_EQ(desktop.app().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desktop.app().exitCode(), 0);

    // A new instance comes up in the tray, signed out, from a fresh preferences file.
    QString icon;
    ASSERT_TRUE(waitUntil([&] { return !(icon = trayIconWindow()).isEmpty(); }, 30000)) << "no new instance";
    const QString pidText = output(QStringLiteral("xprop"),
                                   {QStringLiteral("-id"), icon, QStringLiteral("_NET_WM_PID")})
                                .section(QLatin1Char('='), 1)
                                .trimmed();
    relaunched = pidText.toLongLong();
    ASSERT_GT(relaunched, 0) << pidText.toStdString();
    EXPECT_NE(relaunched, pid);
    const QJsonArray items = openTrayMenu(relaunched);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first()[QStringLiteral("name")].toString(), localized("menu.status.signedOut"));
    EXPECT_FALSE(Defaults(Defaults::defaultFilePath()).contains(QString::fromLatin1(LaunchAtLogin::kAskedKey)));
    closeTrayMenu();
    EXPECT_EQ(output(QStringLiteral("secret-tool"),
                     {QStringLiteral("lookup"), QStringLiteral("service"), QStringLiteral("com.voxquill.app"),
                      QStringLiteral("account"), QStringLiteral("session-token")}),
              QString())
        << "the keyring holds no session";
    EXPECT_EQ(trayIcons().size(), 1) << "one instance";
}

TEST_F(TrayMenuAcceptanceTest, WhileTheAccountsSettingsCannotBeReadAChangeIsKeptHereAndNeverPushed)
{
    // This machine's person speaks German too, so the menu's Translate switch is available.
    Defaults(Defaults::defaultFilePath())
        .set(QStringLiteral("dictation.preferredLanguages"), QJsonArray{QStringLiteral("en"), QStringLiteral("de")});
    const QJsonArray failing{
        QJsonObject{{"method", "GET"}, {"path", "/api/v1/settings"}, {"status", 500}},
    };
    ASSERT_NO_FATAL_FAILURE(startSignedIn(failing));
    const auto settingsReads = [&] {
        qsizetype reads = 0;
        for (const QJsonObject& r : desktop.requests())
            if (r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/settings") &&
                r.value(QStringLiteral("method")).toString() == QLatin1String("GET"))
                ++reads;
        return reads;
    };
    ASSERT_TRUE(waitUntil([&] { return settingsReads() > 0; }, 15000)) << "the launch reads the account's settings";

    const qint64 pid = desktop.app().processId();
    const QJsonArray items = openTrayMenu(pid);
    ASSERT_FALSE(items.isEmpty()) << "the tray menu did not open";
    const QString translate = localized("menu.translate");
    ASSERT_TRUE(menuItem(items, translate)[QStringLiteral("enabled")].toBool());
    EXPECT_FALSE(menuItem(items, translate)[QStringLiteral("checked")].toBool());
    const qsizetype readsBefore = settingsReads();
    EXPECT_EQ(pyatspiMenu(pid, translate)[QStringLiteral("pressed")].toString(), translate);
    closeTrayMenu();
    EXPECT_TRUE(waitUntil([] {
        return Defaults(Defaults::defaultFilePath()).boolValue(QStringLiteral("translate.enabled"));
    })) << "the switch is kept on this machine";
    EXPECT_TRUE(waitUntil([&] { return settingsReads() > readsBefore; }, 15000))
        << "the account is read again before anything is pushed";

    EXPECT_TRUE(desktop.quitApp()) << "the quit's flush ends within its bound";
    for (const QJsonObject& r : desktop.requests())
        EXPECT_FALSE(r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/settings") &&
                     r.value(QStringLiteral("method")).toString() != QLatin1String("GET"))
            << "nothing is pushed over settings that could not be read";
}

TEST_F(TrayMenuAcceptanceTest, LaunchAtLoginStartsThisBinaryFromAPathThatNeedsQuotingAndARemovedEntryStaysRemoved)
{
    // This build's binary under a folder whose name holds a space and a dollar sign.
    const QString folder = QFileInfo(QStringLiteral(VQ_APP_BINARY)).absolutePath() +
        QStringLiteral("/launch at $login %1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(QDir().mkpath(folder));
    linkedBinary = folder + QStringLiteral("/voxquill");
    if (::link(VQ_APP_BINARY, QFile::encodeName(linkedBinary).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_APP_BINARY), linkedBinary));
    }
    ASSERT_NO_FATAL_FAILURE(startSignedIn({}, linkedBinary));
    ASSERT_TRUE(appLogHas("Launch at login on")) << "the first signed-in launch turns it on";

    // Read as the desktop's session starter reads it (GLib's desktop entry and argument parsers).
    const QString path = LaunchAtLogin::entryPath();
    ASSERT_TRUE(QFile::exists(path));
    const QString argv0 = output(QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral("-c"),
                                  QStringLiteral("import sys\n"
                                                 "from gi.repository import Gio, GLib\n"
                                                 "info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])\n"
                                                 "ok, argv = GLib.shell_parse_argv(info.get_commandline())\n"
                                                 "print(argv[0])\n"),
                                  path})
                              .trimmed();
    EXPECT_EQ(argv0, linkedBinary);

    // Removed, it stays removed: the next launch does not offer again.
    ASSERT_TRUE(desktop.quitApp());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_NO_FATAL_FAILURE(desktop.startApp(linkedBinary));
    QTest::qWait(3000); // the launch's later steps, the offer among them
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(appLog().count("Launch at login on"), 1);
}

TEST_F(TrayMenuAcceptanceTest, TheNoteShowsOnTheMainWindowsFirstCloseOnly)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const qint64 pid = desktop.app().processId();
    const QString open = localized("menu.open %@", QStringLiteral("Voxquill"));
    // Opens the main window from the tray menu and closes it as its close button would; answers
    // the small windows of ours that show afterwards (the note), the tray's icon aside.
    const auto openAndClose = [&] {
        EXPECT_FALSE(openTrayMenu(pid).isEmpty());
        EXPECT_EQ(pyatspiMenu(pid, open)[QStringLiteral("pressed")].toString(), open);
        closeTrayMenu();
        QString window;
        EXPECT_TRUE(waitUntil(
            [&] {
                const QMap<QString, int> shown = visibleWindows(QStringLiteral("Voxquill"));
                for (auto it = shown.begin(); it != shown.end(); ++it)
                    if (it.value() >= 900)
                        window = it.key();
                return !window.isEmpty();
            },
            15000))
            << "the main window did not show";
        const QStringList before =
            visibleWindows(QStringLiteral("Voxquill")).keys(); // the tray's icon, the resting bar...
        // Asked again while it shows: a request before the window manager took the window in is lost.
        EXPECT_TRUE(waitUntil(
            [&] {
                if (!visibleWindows(QStringLiteral("Voxquill")).contains(window))
                    return true;
                EXPECT_TRUE(closeWindow(window));
                QTest::qWait(1000);
                return false;
            },
            20000))
            << "it did not close";
        QStringList notes;
        waitUntil(
            [&] {
                notes.clear();
                for (const QString& id : visibleWindows(QStringLiteral("Voxquill")).keys())
                    if (!before.contains(id))
                        notes << id;
                return !notes.isEmpty();
            },
            3000);
        return notes;
    };

    const QStringList first = openAndClose();
    ASSERT_EQ(first.size(), 1) << "the first close shows the note";
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), first.first()});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([&] { return !visibleWindows(QStringLiteral("Voxquill")).contains(first.first()); }, 15000))
        << "Return closes it";
    EXPECT_TRUE(Defaults(Defaults::defaultFilePath()).boolValue(QStringLiteral("app.menuBarHintShown")));

    EXPECT_EQ(openAndClose(), QStringList()) << "the second close shows nothing";
}
