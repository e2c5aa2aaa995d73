// The main of every test executable: each test case gets its own HOME and XDG folders (so no test
// sees another's files or the developer's) and what else a process of its own gave it
// (CaseIsolation), and the process a QApplication on the offscreen platform unless the test runs
// under a real display fixture.
#include "core/QtMessages.h"
#include "core/Shared.h"
#include "core/Texts.h"
#include "kit/SystemFont.h"
#include "support/CaseIsolation.h"
#include "support/CasePeers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

// Whether gtest is only asked for the names of the cases (ctest's discovery): no peers for that.
static bool listsTests(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

int main(int argc, char** argv)
{
    // The process's own folders, for what runs before and after the cases (each case gets its own).
    const vq::test::CaseFolders folders;
    vq::test::applyFixtureEnvironment();
    // Peers of the case's own (PEERS in vq_add_test) start before the application object, which
    // then draws on the case's display, and end after it.
    std::optional<vq::test::CasePeers> peers;
    if (const QStringList names = vq::test::CasePeers::wanted(); !names.isEmpty() && !listsTests(argc, argv)) {
        peers.emplace(QString::fromLocal8Bit(folders.path() + "/peers"));
        if (const auto error = peers->start(names)) {
            fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
    }
    // Without a fixture's bus, the session bus is one that does not exist: libdbus would otherwise
    // start a bus of its own on the display (autolaunch), which outlives the test.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folders.path() + "/no-session-bus").constData());
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Real network only to loopback: a proxy must never intercept test traffic.
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
    qunsetenv("HTTP_PROXY");
    qunsetenv("HTTPS_PROXY");

    ::testing::InitGoogleMock(&argc, argv);
    // Qt's own messages reach the log as they do in the application.
    vq::installQtMessageHandler();
    // As in the application: a web view shares its GL context with the windows'.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Voxquill"));
    // The built-in font and texts, as the application has them (views under test use both).
    vq::SystemFont::start();
    // The serif too, which the application registers at its first use: registered while a case
    // ran, it left the font cache's 10 s timer running past the case.
    vq::SystemFont::shared().require(vq::SystemFont::Faces::serif);
    vq::Texts::start();
    // After the printer: its end of a case then reports what the check found.
    ::testing::UnitTest::GetInstance()->listeners().Append(new vq::test::CaseIsolation);
    const int result = RUN_ALL_TESTS();
    // As in the application: what holds Qt objects, threads or tasks ends before the application.
    vq::endSharedInstances();
    return result;
}
