// The main of every test executable: each process gets its own HOME and XDG folders (so no test
// sees another's files or the developer's), and a QApplication on the offscreen platform unless
// the test runs under a real display fixture.
#include "core/QtMessages.h"
#include "core/Shared.h"
#include "core/Texts.h"
#include "kit/SystemFont.h"
#include "support/CasePeers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/stat.h>

// Real peers started by ctest fixtures (tests/env) write KEY=VALUE lines to a file; a test that
// needs them lists those files in VQ_TEST_ENV_FILES (colon-separated) and gets the variables.
static void applyFixtureEnvironment()
{
    const QString files = qEnvironmentVariable("VQ_TEST_ENV_FILES");
    for (const QString& path : files.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (!vq::test::takeEnvironmentFrom(path))
            fprintf(stderr, "test environment file %s is missing: did its fixture start?\n", qPrintable(path));
}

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
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/vqtest-XXXXXX"));
    const QByteArray base = QFile::encodeName(root.path());
    auto setDir = [&](const char* variable, const char* below) {
        const QByteArray path = base + "/" + below;
        QDir().mkpath(QString::fromLocal8Bit(path));
        ::chmod(path.constData(), 0700);
        setenv(variable, path.constData(), 1);
    };
    setDir("HOME", "home");
    setDir("XDG_CONFIG_HOME", "home/.config");
    setDir("XDG_DATA_HOME", "home/.local/share");
    setDir("XDG_STATE_HOME", "home/.local/state");
    setDir("XDG_CACHE_HOME", "home/.cache");
    if (!getenv("VQ_KEEP_RUNTIME_DIR"))
        setDir("XDG_RUNTIME_DIR", "runtime");
    applyFixtureEnvironment();
    // Peers of the case's own (PEERS in vq_add_test) start before the application object, which
    // then draws on the case's display, and end after it.
    std::optional<vq::test::CasePeers> peers;
    if (const QStringList names = vq::test::CasePeers::wanted(); !names.isEmpty() && !listsTests(argc, argv)) {
        peers.emplace(QString::fromLocal8Bit(base + "/peers"));
        if (const auto error = peers->start(names)) {
            fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
    }
    // Without a fixture's bus, the session bus is one that does not exist: libdbus would otherwise
    // start a bus of its own on the display (autolaunch), which outlives the test.
    if (!getenv("DBUS_SESSION_BUS_ADDRESS"))
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + base + "/no-session-bus").constData(), 1);
    if (!getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Real network only to loopback: a proxy must never intercept test traffic.
    unsetenv("http_proxy");
    unsetenv("https_proxy");
    unsetenv("HTTP_PROXY");
    unsetenv("HTTPS_PROXY");

    ::testing::InitGoogleMock(&argc, argv);
    // Qt's own messages reach the log as they do in the application.
    vq::installQtMessageHandler();
    // As in the application: a web view shares its GL context with the windows'.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Voxquill"));
    // The built-in font and texts, as the application has them (views under test use both).
    vq::SystemFont::start();
    vq::Texts::start();
    const int result = RUN_ALL_TESTS();
    // As in the application: what holds Qt objects, threads or tasks ends before the application.
    vq::endSharedInstances();
    return result;
}
