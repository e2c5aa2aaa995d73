#pragma once

// A private display and session bus for the benchmarks that measure against real applications,
// started and ended with the scripts the tests use (tests/env), and the accessibility bus on.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <cstdlib>

namespace vq::bench {

class DesktopPeers {
public:
    // Starts them, writing their state under `dir`; the environment of this process names them.
    explicit DesktopPeers(QString dir) : m_dir(std::move(dir))
    {
        m_ok = start(QStringLiteral("x11-setup.sh"), QStringLiteral("x11.env"))
               && start(QStringLiteral("session-bus-setup.sh"), QStringLiteral("bus.env"));
    }
    ~DesktopPeers()
    {
        for (const char* env : {"bus.env", "x11.env"})
            QProcess::execute(QStringLiteral("bash"), {scripts() + QStringLiteral("peers-cleanup.sh"),
                                                       m_dir + QLatin1Char('/') + QLatin1String(env)});
    }

    bool ok() const { return m_ok; }

    // Turns the accessibility bus on, as the person would in the desktop's settings.
    static void enableAccessibility()
    {
        QDBusMessage enable = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                                             QStringLiteral("Set"));
        enable << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(true));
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
    static QString scripts() { return QStringLiteral(VQ_SOURCE_DIR "/tests/env/"); }

    bool start(const QString& script, const QString& envName)
    {
        const QString envFile = m_dir + QLatin1Char('/') + envName;
        if (QProcess::execute(QStringLiteral("bash"), {scripts() + script, envFile}) != 0)
            return false;
        QFile file(envFile);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                setenv(line.left(eq).constData(), line.mid(eq + 1).constData(), 1);
        }
        return true;
    }

    QString m_dir;
    bool m_ok = false;
};

} // namespace vq::bench
