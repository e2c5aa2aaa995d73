// The real binary on a real X display with a window manager and a system tray: the tray icon
// appears, the log holds the launch line, a second start with a link hands it over and ends,
// the main window comes up in the running instance (centred, kept on screen, its settings overlay
// closed by Escape, its frame narrowed), the quit paths end it cleanly, the dictate
// key reaches it once the accessibility bus is on, and losing its display ends it without a crash.
#include "core/Defaults.h"
#include "core/LocalLog.h"
#include "diagnostics/Diagnostics.h"
#include "platform/linux/TrayPeer.h"

#include <QJsonObject>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

using vq::test::trayIconWindow;

namespace {

// Polls `done` until it holds or `ms` passed (the peers are real processes with real timing).
bool waitUntil(const std::function<bool()>& done, int ms = 15000)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (done())
            return true;
        QTest::qWait(50);
    }
    return done();
}

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(15000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool trayIconShown() { return !trayIconWindow().isEmpty(); }

// The visible windows of class Voxquill, by id.
QStringList visibleWindows()
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                QStringLiteral("Voxquill")})
        .split('\n', Qt::SkipEmptyParts);
}

// The visible main window (the one at least 900 wide), if any, on the display `env` names.
QString mainWindow(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    const QStringList ids = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                 QStringLiteral("Voxquill")},
                                nullptr, env)
                                .split('\n', Qt::SkipEmptyParts);
    static const QRegularExpression width(QStringLiteral("Width: (\\d+)"));
    for (const QString& id : ids) {
        const auto m = width.match(run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, nullptr, env));
        if (m.hasMatch() && m.captured(1).toInt() >= 900)
            return id;
    }
    return {};
}

// Where a window is on the screen and its size, from xwininfo.
QRect geometryOf(const QString& window)
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto number = [&](const char* label) {
        const QRegularExpression re(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

QByteArray logFile()
{
    QFile f(vq::LocalLog::fileURL().toLocalFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShellAcceptanceTest : public ::testing::Test {
protected:
    ShellAcceptanceTest()
    {
        // A system tray for the status item, ended with the test.
        tray.start(QStringLiteral("trayer"),
                   {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                    QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
                    QStringLiteral("24")});
        tray.waitForStarted();
    }
    ~ShellAcceptanceTest() override
    {
        for (QProcess* p : {&app, &tray}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    // The application's environment: no session bus within reach, so the keyring cannot answer
    // (a refused read: no sign-in gate at launch) and nothing starts a bus of its own for it.
    static QProcessEnvironment appEnvironment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/vq-no-bus"));
        return env;
    }
    void startApp(const QProcessEnvironment& env = appEnvironment())
    {
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(QStringLiteral(VQ_APP_BINARY), {});
        ASSERT_TRUE(app.waitForStarted());
    }
    // SIGTERM to the running application (never to pid 0, which is our own process group).
    void terminateApp()
    {
        const qint64 pid = app.processId();
        ASSERT_GT(pid, 0) << "the application is not running";
        ::kill(pid_t(pid), SIGTERM);
    }
    // Starts the application, opens its main window with a link and answers the window's id
    // (empty when it did not show).
    QString openMainWindow()
    {
        startApp();
        waitUntil([] { return logFile().contains("---- launch "); });
        EXPECT_EQ(startSecond({QStringLiteral("voxquill://open")}), 0);
        QString window;
        waitUntil([&] { return !(window = mainWindow()).isEmpty(); });
        return window;
    }
    int startSecond(const QStringList& args)
    {
        int code = -2;
        run(QStringLiteral(VQ_APP_BINARY), args, &code, appEnvironment());
        return code;
    }

    QProcess tray;
    QProcess app;
};

TEST_F(ShellAcceptanceTest, TrayLinkHandOverAndTermination)
{
    startApp();
    EXPECT_TRUE(waitUntil(trayIconShown)) << "the status item shows in the tray";
    EXPECT_TRUE(waitUntil([] { return logFile().contains("[LocalLog] ---- launch "); }));
    EXPECT_TRUE(mainWindow().isEmpty()) << "a tray application opens no window of its own";

    EXPECT_EQ(startSecond({QStringLiteral("voxquill://open")}), 0);
    QString window;
    EXPECT_TRUE(waitUntil([&] { return !(window = mainWindow()).isEmpty(); }))
        << "the running instance shows its window";
    EXPECT_FALSE(run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")})
                     .contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")))
        << "the open main window has its taskbar entry";

    // A link nobody waits for is logged with its scheme and host only, and the log is
    // flushed when SIGTERM takes the quit path.
    EXPECT_EQ(startSecond({QStringLiteral("voxquill://auth?code=not-for-the-log")}), 0);
    terminateApp();
    ASSERT_TRUE(app.waitForFinished(15000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
    const QByteArray log = logFile();
    EXPECT_TRUE(log.contains("Ignoring voxquill://auth \xe2\x80\x94 no sign-in waiting")) << log.toStdString();
    EXPECT_FALSE(log.contains("not-for-the-log"));
    EXPECT_EQ(mainWindow(), QString());
}

TEST_F(ShellAcceptanceTest, TheTrayMenuOpensOnTheIconAndItsLastItemQuits)
{
    startApp();
    QString icon;
    ASSERT_TRUE(waitUntil([&] { return !(icon = trayIconWindow()).isEmpty(); })) << "the status item shows";
    ASSERT_TRUE(waitUntil([] { return logFile().contains("---- launch "); }));
    const QStringList before = visibleWindows();

    // A right click on the icon opens the menu: a new window of ours.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), icon, QStringLiteral("4"), QStringLiteral("4"),
         QStringLiteral("click"), QStringLiteral("3")});
    QString menu;
    ASSERT_TRUE(waitUntil([&] {
        for (const QString& id : visibleWindows())
            if (!before.contains(id))
                menu = id;
        return !menu.isEmpty();
    })) << "the tray menu opens";
    // A window is mapped before it is laid out: its items are there once it has its height.
    EXPECT_TRUE(waitUntil([&] { return geometryOf(menu).height() > 200; })) << "the menu lists its items";

    // Up from no item is the last one, Quit; Return chooses it.
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
    ASSERT_TRUE(app.waitForFinished(15000)) << "Quit ends the application";
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

TEST_F(ShellAcceptanceTest, CtrlQInTheMainWindowQuits)
{
    startApp();
    EXPECT_TRUE(waitUntil([] { return logFile().contains("---- launch "); }));
    EXPECT_EQ(startSecond({}), 0) << "a second start without a link reopens the window";
    QString window;
    ASSERT_TRUE(waitUntil([&] { return !(window = mainWindow()).isEmpty(); }));
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    run(QStringLiteral("xdotool"),
        {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+q")});
    ASSERT_TRUE(app.waitForFinished(15000));
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_TRUE(logFile().contains("Reopen requested (hasVisibleWindows: false)"));
}

// A display that cannot give an OpenGL context (no GL drivers, some remote displays): the main
// window draws in software instead of ending the application.
TEST_F(ShellAcceptanceTest, WithoutOpenGLTheMainWindowDrawsInSoftware)
{
    QProcessEnvironment env = appEnvironment();
    env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    env.remove(QStringLiteral("QT_QUICK_BACKEND"));
    startApp(env);
    ASSERT_TRUE(waitUntil([] { return logFile().contains("---- launch "); }));
    EXPECT_EQ(startSecond({QStringLiteral("voxquill://open")}), 0);
    EXPECT_TRUE(waitUntil([] { return !mainWindow().isEmpty(); })) << logFile().toStdString();
    // Without a graphics device that is known before the display is asked; else the first window asks.
    EXPECT_TRUE(logFile().contains("windows draw in software")) << logFile().toStdString();
    terminateApp();
    ASSERT_TRUE(app.waitForFinished(15000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

// The main window as the person meets it: opened by a link, at its default size in the middle
// of the screen (1600 x 1000 on the fixture's display).
TEST_F(ShellAcceptanceTest, TheMainWindowOpensCentredAtItsDefaultSize)
{
    const QString window = openMainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window shows";
    const QRect frame = geometryOf(window);
    EXPECT_EQ(frame.size(), QSize(1200, 780));
    EXPECT_NEAR(frame.center().x(), 800, 20) << "centred across";
    EXPECT_NEAR(frame.center().y(), 500, 40) << "and down (the tray's panel takes a little)";
}

TEST_F(ShellAcceptanceTest, ASavedFrameLargerThanTheScreenComesBackInsideIt)
{
    {
        vq::Defaults saved(vq::Defaults::defaultFilePath());
        saved.set(QStringLiteral("MainWindow.frame"),
                  QJsonObject{{QStringLiteral("x"), -500},
                              {QStringLiteral("y"), -300},
                              {QStringLiteral("width"), 3000},
                              {QStringLiteral("height"), 2000}});
    }
    const QString window = openMainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window shows";
    const QRect screen(0, 0, 1600, 1000);
    QRect frame;
    EXPECT_TRUE(waitUntil([&] { return screen.contains(frame = geometryOf(window)); }))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LE(frame.width(), 1480);
    EXPECT_GE(frame.height(), 560);
}

// The settings overlay opens from the title bar's settings pill and Escape closes it; a narrow
// window switches the frame to its narrow form and back.
TEST_F(ShellAcceptanceTest, EscapeClosesTheSettingsAndNarrowingSwitchesTheFrame)
{
    const QString window = openMainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window shows";
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    const QRect frame = geometryOf(window);
    // The settings pill: the last in the title bar, 16 in from the trailing edge, 44 high.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(frame.width() - 30),
         QStringLiteral("22"), QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([] { return logFile().contains("[MainWindow] info: Overlay shown: settings"); }));
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([] { return logFile().contains("[MainWindow] info: Overlay closed: settings"); }));

    EXPECT_FALSE(logFile().contains("[MainWindow] info: Frame narrow"));
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowsize"), window, QStringLiteral("1000"), QStringLiteral("700")});
    EXPECT_TRUE(waitUntil([] { return logFile().contains("[MainWindow] info: Frame narrow"); }));
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowsize"), window, QStringLiteral("1200"), QStringLiteral("700")});
    EXPECT_TRUE(waitUntil([] { return logFile().contains("[MainWindow] info: Frame wide"); }));

    terminateApp();
    ASSERT_TRUE(app.waitForFinished(15000));
    EXPECT_EQ(app.exitCode(), 0);
}

// Turns the accessibility bus of the test's session bus on or off.
void setAccessibility(bool on)
{
    int code = -2;
    run(QStringLiteral("dbus-send"),
        {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
         QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties.Set"),
         QStringLiteral("string:org.a11y.Status"), QStringLiteral("string:IsEnabled"),
         on ? QStringLiteral("variant:boolean:true") : QStringLiteral("variant:boolean:false")},
        &code);
    ASSERT_EQ(code, 0);
}

TEST_F(ShellAcceptanceTest, RightCtrlIsSeenOnceTheAccessibilityBusIsOn)
{
    setAccessibility(false);
    startApp(QProcessEnvironment::systemEnvironment()); // the fixture's session bus
    EXPECT_TRUE(waitUntil([] { return logFile().contains("Event tap unavailable; waiting for Accessibility grant"); }));

    setAccessibility(true);
    EXPECT_TRUE(waitUntil([] { return logFile().contains("Accessibility granted; event tap installed"); }));
    for (const char* step : {"keydown", "keyup"})
        run(QStringLiteral("xdotool"), {QLatin1String(step), QStringLiteral("Control_R")});
    EXPECT_TRUE(waitUntil([] {
        const QByteArray log = logFile();
        return log.contains("emitted=[dictateDown(mod-62)]") && log.contains("emitted=[dictateUp(mod-62)]");
    })) << logFile().toStdString();

    terminateApp();
    ASSERT_TRUE(app.waitForFinished(15000));
    EXPECT_EQ(app.exitCode(), 0);
}

// A display of the test's own (Xvfb with openbox), which the test may end at any moment.
class OwnDisplay {
public:
    OwnDisplay()
    {
        // Xvfb picks a free display number itself and writes it to descriptor 3.
        const QString numberFile = m_dir.filePath(QStringLiteral("display"));
        m_server.start(QStringLiteral("bash"),
                       {QStringLiteral("-c"),
                        QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>\"$0\""),
                        numberFile});
        waitUntil([&] {
            QFile f(numberFile);
            const QByteArray n = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
            if (!n.isEmpty())
                m_name = QStringLiteral(":") + QString::fromLatin1(n);
            return !m_name.isEmpty();
        });
        if (m_name.isEmpty())
            return;
        m_windowManager.setProcessEnvironment(environment());
        m_windowManager.start(QStringLiteral("openbox"),
                              {QStringLiteral("--config-file"), QStringLiteral(VQ_OPENBOX_RC)});
        // The window manager is ready once it announces itself on the root window.
        m_managed = waitUntil([&] {
            return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                       nullptr, environment())
                .contains(QLatin1String("window id"));
        });
    }
    ~OwnDisplay()
    {
        for (QProcess* p : {&m_windowManager, &m_server}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    bool isUp() const { return !m_name.isEmpty() && m_managed; }
    // The environment of a client of this display (not the offscreen platform of the test).
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return env;
    }
    // Ends the server as a logout does: its clients lose their connection.
    void end()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_windowManager;
    QString m_name;
    bool m_managed = false;
};

// Xlib and Qt answer a lost display with exit(): nothing that outlives the application object
// may then run a destructor that needs it. The order of the teardown varies from run to run
// (which of them notices first), so the test loses its display a few times.
TEST(ShellDisplayLossTest, LosingTheDisplayWithTheMainWindowShownEndsTheProcessWithoutACrash)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        OwnDisplay display;
        ASSERT_TRUE(display.isUp()) << "Xvfb or openbox did not start";
        QProcessEnvironment env = display.environment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/vq-no-bus"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(QStringLiteral(VQ_APP_BINARY), {QStringLiteral("voxquill://open")});
        ASSERT_TRUE(app.waitForStarted());
        EXPECT_TRUE(waitUntil([&] { return !mainWindow(env).isEmpty(); })) << "the main window shows";

        display.end();
        ASSERT_TRUE(app.waitForFinished(15000)) << "the application ends with its display";
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << "ended by a signal: status " << app.exitCode();
        // An end on purpose: the next launch must not report a crash.
        EXPECT_TRUE(QDir(vq::Diagnostics::crashDirectory()).entryList({QStringLiteral("*.record")}).isEmpty());
    }
}

} // namespace
