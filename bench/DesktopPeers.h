#pragma once

// A private display and session bus for the benchmarks that measure against real applications,
// started and ended with the scripts the tests use (tests/env), and the accessibility bus on.

#include "FixtureScripts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace vq::bench {

class DesktopPeers {
public:
    // Starts them, writing their state under `dir`; the environment of this process names them.
    explicit DesktopPeers(QString dir) : m_dir(std::move(dir))
    {
        m_ok = startFixture(QStringLiteral("x11-setup.sh"), envFile("x11.env")) &&
            startFixture(QStringLiteral("session-bus-setup.sh"), envFile("bus.env"));
    }
    ~DesktopPeers()
    {
        for (const char* env : {"bus.env", "x11.env"})
            stopFixture(QStringLiteral("peers-cleanup.sh"), envFile(env));
    }

    bool ok() const { return m_ok; }

    // Turns the accessibility bus on, as the person would in the desktop's settings.
    static void enableAccessibility()
    {
        QDBusMessage enable = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        enable << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
               << QVariant::fromValue(QDBusVariant(true));
        QDBusConnection::sessionBus().call(enable, QDBus::Block, 5000);
    }

    // An environment with its home and XDG folders under `dir`, for the applications started.
    QProcessEnvironment privateHome() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir + QStringLiteral("/data"));
        return env;
    }

private:
    QString envFile(const char* name) const { return m_dir + QLatin1Char('/') + QLatin1String(name); }

    QString m_dir;
    bool m_ok = false;
};

} // namespace vq::bench
