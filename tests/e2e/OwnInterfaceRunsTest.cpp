// What the person starts from our own interface lands where they meant it. Paste again from the
// status menu while the main window is in front: the last dictation goes into mousepad, the
// application worked in before, not only onto the clipboard. The Update button of the pill's
// paused-update line, in a copy installed in the home folder that the service refuses while its
// automatic installs are paused: pressed by a screen reader, it opens the update window, and its
// Install downloads, checks and unpacks the newer version, switches to it and relaunches.
#include "EndToEndTest.h"
#include "core/Defaults.h"
#include "platform/linux/TrayMenu.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace vq::test;

namespace {

quint64 activeWindow()
{
    return output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong();
}

// Runs a program that may take a while (packing a build) to its end; answers its exit code.
int runToEnd(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    if (!p.waitForFinished(240'000)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

qint64 activeWindowPid()
{
    return output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid")})
        .trimmed()
        .toLongLong();
}

TEST_F(EndToEndTest, PasteAgainFromTheStatusMenuWithTheMainWindowInFrontLandsInTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const quint64 editorWindow = editor.window().trimmed().toULongLong();
    take(3000);
    ASSERT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    const qint64 pid = desktop.app().processId();

    // The main window comes forward, as a "voxquill://open" link brings it.
    output(QStringLiteral(VQ_APP_BINARY), {QStringLiteral("voxquill://open")}, desktop.environment());
    ASSERT_TRUE(waitUntil([&] { return activeWindowPid() == pid; }, 15000)) << "the main window is not in front";

    const QString pasteLast = QStringLiteral("Paste Last Transcript");
    ASSERT_FALSE(openTrayMenu(pid).isEmpty()) << "the status menu did not open";
    ASSERT_EQ(pyatspiMenu(pid, pasteLast)[QStringLiteral("pressed")].toString(), pasteLast);
    closeTrayMenu();
    EXPECT_TRUE(waitUntil([&] { return editor.text().count(kTranscript) == 2; }, 15000))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    EXPECT_EQ(activeWindow(), editorWindow) << "the paste did not bring mousepad forward";
}

// This build packed twice by tools/make-release: 0.1.0 to install, 0.2.0 signed with the test
// build's key and announced in the feed the fake serves.
class PillUpdateRunTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        const QString build =
            QFileInfo(QStringLiteral(VQ_APP_BINARY)).absoluteDir().absoluteFilePath(QStringLiteral(".."));
        const QString key = build + QStringLiteral("/update-test-key.pem");
        if (!QFileInfo::exists(key)) {
            skipped = true;
            GTEST_SKIP() << "this build trusts no test key (VQ_UPDATE_TEST_KEY)";
        }
        ASSERT_TRUE(releasesDir.isValid());
        releases = releasesDir.path();
        const QString makeRelease = QStringLiteral(VQ_SOURCE_DIR "/tools/make-release");
        installer = QStringLiteral(VQ_SOURCE_DIR "/tools/install-user");
        buildDir = QDir::cleanPath(build);
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        ASSERT_EQ(runToEnd(makeRelease,
                           {buildDir, releases + QStringLiteral("/old"), QStringLiteral("--version"),
                            QStringLiteral("0.1.0")},
                           env),
                  0);
        ASSERT_EQ(runToEnd(makeRelease,
                           {buildDir, releases + QStringLiteral("/updates"), QStringLiteral("--version"),
                            QStringLiteral("0.2.0"), QStringLiteral("--key"), key},
                           env),
                  0);
        QByteArray feed = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel>\n";
        for (const QFileInfo& item : QDir(releases + QStringLiteral("/updates")).entryInfoList({"*.item.xml"})) {
            QFile f(item.filePath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            feed += f.readAll();
        }
        feed += "</channel></rss>\n";
        QFile out(releases + QStringLiteral("/updates/feed.xml"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(feed);
        out.close();
        EndToEndTest::SetUp();
    }
    void TearDown() override
    {
        // The copy the update relaunched is not our child: ended by its id before the desktop goes.
        if (relaunched > 0) {
            ::kill(pid_t(relaunched), SIGTERM);
            if (!waitUntil([&] { return ::kill(pid_t(relaunched), 0) != 0; }, 20000))
                ::kill(pid_t(relaunched), SIGKILL);
            waitUntil([&] { return ::kill(pid_t(relaunched), 0) != 0; }, 5000);
        }
        if (!skipped)
            EndToEndTest::TearDown();
    }
    // The process running `binary`, if one does.
    static qint64 processRunning(const QString& binary)
    {
        for (const QFileInfo& entry : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const qint64 pid = entry.fileName().toLongLong(&number);
            if (number && QFileInfo(entry.filePath() + QStringLiteral("/exe")).canonicalFilePath() == binary)
                return pid;
        }
        return 0;
    }
    // Every take is refused for this build; the feed and the archive are served.
    QStringList serviceArguments() override
    {
        QStringList arguments = scriptedService(
            {QJsonObject{{"method", "POST"},
                         {"path", QLatin1String(kTranscribe)},
                         {"status", 426},
                         {"json", QJsonObject{{"error", "update required"}, {"minVersion", "9.9.9"}}}}});
        return arguments << QStringLiteral("--updates") << releases + QStringLiteral("/updates");
    }
    QStringList pillButtonsNow()
    {
        QStringList names;
        for (const QJsonValue& v : pyatspiPill(desktop.app().processId(), {}, desktop.environment())
                                       .value(QStringLiteral("buttons"))
                                       .toArray())
            names.append(v.toString());
        return names;
    }

    bool skipped = false;
    qint64 relaunched = 0;
    QTemporaryDir releasesDir; // outside the folders the token check reads
    QString releases;
    QString installer;
    QString buildDir;
};

TEST_F(PillUpdateRunTest, ThePillsUpdateButtonStartsTheUpdate)
{
    QDir old(releases + QStringLiteral("/old"));
    const QStringList archives = old.entryList({QStringLiteral("voxquill-0.1.0-*.tar.gz")});
    ASSERT_EQ(archives.size(), 1);
    QProcessEnvironment env = desktop.environment();
    env.insert(QStringLiteral("BUILD"), buildDir);
    ASSERT_EQ(runToEnd(installer, {old.filePath(archives.first())}, env), 0);
    const QString home = env.value(QStringLiteral("HOME"));
    const QString root = home + QStringLiteral("/.local/share/Voxquill/app");
    ASSERT_TRUE(QFileInfo(root + QStringLiteral("/versions/0.1.0")).isDir());

    // Three automatic installs in the last hour: automatic installs are paused.
    const double now = double(QDateTime::currentSecsSinceEpoch());
    vq::Defaults(vq::Defaults::defaultFilePath())
        .set(QStringLiteral("update.automaticInstalls"), QJsonArray{now - 3000, now - 2000, now - 1000});

    ASSERT_NO_FATAL_FAILURE(desktop.startApp(home + QStringLiteral("/.local/bin/voxquill")));
    ASSERT_TRUE(editor.focus());
    take(2000);
    const QString update = QStringLiteral("Update");
    ASSERT_TRUE(waitUntil([&] { return pillButtonsNow().contains(update); }, kDeliveryMs))
        << readPill().toStdString() << "\n"
        << appLog().toStdString();
    EXPECT_TRUE(appLogHas("message pill.msg.updatePaused raised"));

    EXPECT_EQ(pressPillButton(update), update);
    ASSERT_TRUE(appLogHas("; opening the update window", 15000)) << appLog().toStdString();
    const QString install = QStringLiteral("Install");
    ASSERT_TRUE(waitUntil(
        [&] {
            return output(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(VQ_ATSPI_PRESS), QStringLiteral("do"), install}, desktop.environment())
                .contains(QLatin1String("pressed"));
        },
        30000))
        << "the update window offered no install\n"
        << appLog().toStdString();
    // Chosen in the window, the install goes on by itself: downloaded, checked, unpacked, switched
    // to and relaunched.
    ASSERT_TRUE(appLogHas("Relaunching into Voxquill 0.2.0", 120000)) << appLog().toStdString();
    EXPECT_EQ(QFileInfo(root + QStringLiteral("/current")).canonicalFilePath(),
              QFileInfo(root + QStringLiteral("/versions/0.2.0")).canonicalFilePath());
    const QString binary = QFileInfo(root + QStringLiteral("/versions/0.2.0/bin/voxquill")).canonicalFilePath();
    EXPECT_TRUE(waitUntil([&] { return (relaunched = processRunning(binary)) > 0; }, 30000)) << "0.2.0 did not start";
    EXPECT_TRUE(desktop.app().waitForFinished(30000)) << "0.1.0 did not make way";
}

} // namespace
