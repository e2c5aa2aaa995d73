// The main of every test executable: each process gets its own HOME and XDG folders (so no test
// sees another's files or the developer's), and a QApplication on the offscreen platform unless
// the test runs under a real display fixture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/stat.h>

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
    if (!getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Real network only to loopback: a proxy must never intercept test traffic.
    unsetenv("http_proxy");
    unsetenv("https_proxy");
    unsetenv("HTTP_PROXY");
    unsetenv("HTTPS_PROXY");

    ::testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Voxquill"));
    return RUN_ALL_TESTS();
}
