#pragma once

// The real binary signed in against the fake service, its main window opened through the running
// instance as the desktop's link handler would, and read over AT-SPI by an independent reader
// (atspi-press.py). A test prepares its desktop in `prepare()`, before the application starts.
#include "platform/linux/AppDesktop.h"
#include "platform/linux/X11Peers.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace vq::test {

class SignedInWindowTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(desktop.startPeers());
        ASSERT_NO_FATAL_FAILURE(prepare());
        ASSERT_NO_FATAL_FAILURE(desktop.storeSession(QStringLiteral("test-token"), QStringLiteral("fake-user-1")));
        ASSERT_NO_FATAL_FAILURE(desktop.startApp());
    }
    void TearDown() override
    {
        EXPECT_TRUE(desktop.quitApp()) << appLog().toStdString();
        X11Test::TearDown();
    }
    virtual void prepare() { }

    // Opens the main window through the running instance.
    void openWindow()
    {
        QProcess open;
        open.setProcessEnvironment(desktop.environment());
        open.start(QStringLiteral(VQ_APP_BINARY), {QStringLiteral("voxquill://open")});
        ASSERT_TRUE(open.waitForFinished(30000));
    }
    // The reader of the application's window: `what` and a name.
    QString reader(const QString& what, const QString& name)
    {
        return output(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VQ_ATSPI_READER), what, name},
                      desktop.environment())
            .trimmed();
    }
    // Runs the press action of the shown button `title`, as a screen reader does.
    bool pressRow(const QString& title, int ms = 30000)
    {
        return waitUntil([&] { return reader(QStringLiteral("do"), title) == QLatin1String("pressed"); }, ms);
    }

    AppDesktop desktop;
};

} // namespace vq::test
