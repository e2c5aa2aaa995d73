// The real binary records takes: on a virtual display with the accessibility bus on (on a session
// bus of the test's own), a private sound server whose default microphone speaks, a keyring
// holding a session and the fake service
// answering for the account. Holding right Ctrl records a take and hands its recording on, a
// re-press soon after a release is taken for a phantom release, and Escape cancels a take
// without reaching the application in front.
#include "core/LocalLog.h"
#include "platform/linux/X11Peers.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace vq::test;

namespace {

QByteArray logFile()
{
    QFile f(vq::LocalLog::fileURL().toLocalFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool logHas(const char* text, int ms = 15000)
{
    return waitUntil([text] { return logFile().contains(text); }, ms);
}

QString output(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(15000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The seconds of the last recording handed off, from the delivery's log line.
double lastHandedOffSeconds()
{
    static const QRegularExpression line(QStringLiteral("recording handed off: \\d+ bytes of WAV \\(([0-9.]+) s\\)"));
    double seconds = -1;
    auto it = line.globalMatch(QString::fromUtf8(logFile()));
    while (it.hasNext())
        seconds = it.next().captured(1).toDouble();
    return seconds;
}

class TakeAcceptanceTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(qEnvironmentVariableIsSet("PULSE_SERVER")) << "the pulse fixture did not start";
        startBus();
        startKeyring();
        startService();
        int code = -2;
        QProcess probe;
        probe.setProcessEnvironment(environment());
        probe.start(QStringLiteral(VQ_PROBE_BINARY),
                    {QStringLiteral("session"), QStringLiteral("store"), QStringLiteral("test-token"), QStringLiteral("fake-user-1")});
        probe.waitForFinished(20000);
        code = probe.exitCode();
        ASSERT_EQ(code, 0) << probe.readAllStandardOutput().toStdString();
        setAccessibility(true);
    }
    void TearDown() override
    {
        if (app.state() != QProcess::NotRunning) {
            ::kill(pid_t(app.processId()), SIGTERM);
            if (!app.waitForFinished(15000))
                app.kill();
        }
        for (QProcess* p : {&app, &service, &keyring, &bus}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        X11Test::TearDown();
    }

    // A session bus of this test's own (the accessibility bus starts on it on demand): nothing
    // another test left on a shared bus, such as a locked keyring started by activation, can
    // take the keyring's name first. Every program the test starts uses it.
    void startBus()
    {
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted());
        QByteArray address;
        ASSERT_TRUE(waitUntil([&] {
            address += bus.readAllStandardOutput();
            return address.contains('\n');
        }));
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
    }
    // A keyring for this test, unlocked with a password of its own.
    void startKeyring()
    {
        keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Its control socket in a folder of its own: never another keyring daemon's.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        ASSERT_TRUE(runtime.isValid());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        keyring.setProcessEnvironment(env);
        keyring.start(QStringLiteral("gnome-keyring-daemon"),
                      {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        ASSERT_TRUE(keyring.waitForStarted());
        keyring.write("take-acceptance");
        keyring.closeWriteChannel();
        // Asked before it owns its name, the bus would start a locked one of its own.
        ASSERT_TRUE(waitUntil([] {
            return output(QStringLiteral("dbus-send"),
                          {QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
                           QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                           QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:org.freedesktop.secrets")})
                .contains(QLatin1String("true"));
        })) << "the keyring never took its name";
        ASSERT_TRUE(waitUntil(
            [] {
                return output(QStringLiteral("dbus-send"),
                              {QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
                               QStringLiteral("--dest=org.freedesktop.secrets"),
                               QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                               QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                               QStringLiteral("string:org.freedesktop.Secret.Collection"), QStringLiteral("string:Locked")})
                    .contains(QLatin1String("false"));
            },
            15000))
            << "no unlocked default keyring";
    }
    void startService()
    {
        service.setProcessChannelMode(QProcess::MergedChannels);
        service.start(QStringLiteral(VQ_FAKESERVICE_BINARY), {QStringLiteral("--port"), QStringLiteral("0")});
        ASSERT_TRUE(service.waitForStarted());
        static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        QByteArray seen;
        ASSERT_TRUE(waitUntil([&] {
            seen += service.readAll();
            const auto m = listening.match(QString::fromUtf8(seen));
            if (m.hasMatch())
                origin = m.captured(1);
            return !origin.isEmpty();
        }));
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VOXQUILL_SERVICE_ORIGIN"), origin);
        return env;
    }
    static void setAccessibility(bool on)
    {
        output(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
                QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                QStringLiteral("string:org.a11y.Status"), QStringLiteral("string:IsEnabled"),
                on ? QStringLiteral("variant:boolean:true") : QStringLiteral("variant:boolean:false")});
    }
    // Starts the application and waits until its account is loaded and its tap runs.
    void startApp()
    {
        app.setProcessEnvironment(environment());
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(QStringLiteral(VQ_APP_BINARY), {});
        ASSERT_TRUE(app.waitForStarted());
        ASSERT_TRUE(logHas("---- launch "));
        service.readAll();
        ASSERT_TRUE(waitUntil([&] { return service.readAll().contains("/api/v1/me"); }, 15000))
            << "the account was never asked for";
        QTest::qWait(1000); // the answer reaches the session store
    }
    static void key(const char* step, const char* name) { xdotool({QLatin1String(step), QLatin1String(name)}); }

    QTemporaryDir runtime;
    QProcess bus;
    QProcess keyring;
    QProcess service;
    QProcess app;
    QString origin;
};

TEST_F(TakeAcceptanceTest, HoldingRightCtrlRecordsATakeAndARePressSoonAfterIsAPhantomRelease)
{
    startApp();
    key("keydown", "Control_R");
    ASSERT_TRUE(logHas("take started \xe2\x80\x94 hold")) << logFile().toStdString();
    QTest::qWait(3000);
    key("keyup", "Control_R");
    ASSERT_TRUE(logHas("finishing take (dictate key released) \xe2\x80\x94 was hold")) << logFile().toStdString();
    ASSERT_TRUE(logHas("recording handed off: ")) << logFile().toStdString();
    const double seconds = lastHandedOffSeconds();
    EXPECT_GT(seconds, 2.5) << logFile().toStdString();
    EXPECT_LT(seconds, 3.6);

    // Pressed again 0.3 s after the take ended: the release was a phantom one, and the grace
    // is on for this key from now on.
    QTest::qWait(300);
    key("keydown", "Control_R");
    EXPECT_TRUE(logHas("release grace on for mod-62")) << logFile().toStdString();
    EXPECT_TRUE(logFile().contains("phantom release after the take ended: dictate key back down "));
    ASSERT_TRUE(waitUntil([] { return logFile().count("take started \xe2\x80\x94 hold") == 2; }, 15000));
    QTest::qWait(1000);
    key("keyup", "Control_R");
    QTest::qWait(200);
    key("keydown", "Control_R"); // within the grace: the take goes on
    EXPECT_TRUE(logHas("\xe2\x80\x94 the take continues")) << logFile().toStdString();
    EXPECT_TRUE(logFile().contains("phantom release: dictate key back down "));
    QTest::qWait(500);
    key("keyup", "Control_R");
    EXPECT_TRUE(waitUntil([] { return logFile().count("recording handed off: ") == 2; }, 15000));
    EXPECT_EQ(logFile().count("take started \xe2\x80\x94 hold"), 2) << "one take across the phantom release";
}

TEST_F(TakeAcceptanceTest, EscapeCancelsATakeAndOnlyATake)
{
    Witness witness;
    ASSERT_TRUE(witness.isReady());
    startApp();
    key("keydown", "Control_R");
    ASSERT_TRUE(logHas("take started \xe2\x80\x94 hold")) << logFile().toStdString();
    QTest::qWait(500);
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(logHas("cancelling take (Escape)")) << logFile().toStdString();
    key("keyup", "Control_R");
    EXPECT_TRUE(witness.settle());
    EXPECT_FALSE(witness.saw(QStringLiteral("press Escape"))) << witness.lines().join('\n').toStdString();
    EXPECT_FALSE(logFile().contains("recording handed off: ")) << "a cancelled take is never handed on";

    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(witness.waitFor(QStringLiteral("press Escape"))) << "outside a take Escape belongs to the application";
}

} // namespace
