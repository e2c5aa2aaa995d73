#pragma once

// The desktop of the end-to-end tests for a benchmark of the real binary: folders of the run's
// own, the x11 and pulse peers started with the scripts of tests/env, and around them a session
// bus with the accessibility bus on, a keyring holding a signed-in session, the fake service and
// a tray (tests/platform/linux/AppDesktop.h), or an empty keyring for a benchmark of the sign-in.
// The application itself is started by the caller.

#include "FixtureScripts.h"
#include "platform/linux/AppDesktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace vq::bench {

class SignedInDesktop {
public:
    // Points HOME, the XDG folders and the runtime folder (never a running instance's) at
    // folders of this run, then starts the display and the sound server.
    SignedInDesktop()
    {
        const std::pair<const char*, const char*> folders[] = {{"HOME", "home"},
                                                               {"XDG_CONFIG_HOME", "home/.config"},
                                                               {"XDG_DATA_HOME", "home/.local/share"},
                                                               {"XDG_STATE_HOME", "home/.local/state"},
                                                               {"XDG_CACHE_HOME", "home/.cache"},
                                                               {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto& [variable, below] : folders) {
            const QString path = m_home.filePath(QLatin1String(below));
            QDir().mkpath(path);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv(variable, QFile::encodeName(path));
        }
        // The programs started here use the display, not the offscreen platform of other benchmarks.
        qunsetenv("QT_QPA_PLATFORM");
        m_peers = startFixture(QStringLiteral("x11-setup.sh"), filePath(QStringLiteral("x11.env"))) &&
            startFixture(QStringLiteral("pulse-setup.sh"), filePath(QStringLiteral("pulse.env")));
        if (!m_peers)
            std::fprintf(stderr, "the display or the sound server did not start\n");
    }
    ~SignedInDesktop()
    {
        m_desktop.reset();
        stopFixture(QStringLiteral("pulse-cleanup.sh"), filePath(QStringLiteral("pulse.env")));
        stopFixture(QStringLiteral("peers-cleanup.sh"), filePath(QStringLiteral("x11.env")));
    }
    SignedInDesktop(const SignedInDesktop&) = delete;
    SignedInDesktop& operator=(const SignedInDesktop&) = delete;

    // What the keyring holds when the application starts: a signed-in session, or nothing (the
    // application opens on its sign-in screen).
    enum class Keyring {
        signedIn,
        empty
    };

    // Starts the peers around the application, the fake answering every take with `transcript`
    // (and started with `serviceArguments` besides); false when one of them did not start.
    bool start(const QString& transcript, const QStringList& serviceArguments = {}, Keyring keyring = Keyring::signedIn)
    {
        if (!m_peers)
            return false;
        m_desktop = std::make_unique<test::AppDesktop>();
        test::AppDesktop& d = *m_desktop;
        const auto failed = [] { return ::testing::Test::HasFatalFailure(); };
        d.startBus();
        if (!failed())
            d.startKeyring();
        if (!failed())
            d.startService(QStringList{QStringLiteral("--transcript"), transcript} + serviceArguments);
        if (!failed() && keyring == Keyring::signedIn)
            d.storeSession(QStringLiteral("vq-bench-token"), QStringLiteral("fake-user-1"));
        if (!failed())
            test::AppDesktop::setAccessibility(true);
        if (!failed())
            d.startTray();
        return !failed();
    }

    test::AppDesktop& desktop() { return *m_desktop; }
    QString filePath(const QString& name) const { return m_home.filePath(name); }

private:
    QTemporaryDir m_home;
    bool m_peers = false;
    std::unique_ptr<test::AppDesktop> m_desktop;
};

} // namespace vq::bench
