#pragma once

// A desktop portal of the test's own on the session bus of the `session-bus` fixture: it answers
// org.freedesktop.portal.Settings.Read from the values the test set (inside one variant more, as
// the portal does) and announces changes with SettingChanged, on a connection of its own.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMap>
#include <QObject>
#include <QPair>

namespace vq::test {

class SettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");

    // Values by group and key; a setting not here is answered with the portal's error.
    QMap<QPair<QString, QString>, QVariant> values;
    int reads = 0;

    // Registers on the bus; false without one.
    bool start()
    {
        return m_bus.isConnected() && m_bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
            m_bus.registerService(kService);
    }
    ~SettingsPortal() override
    {
        m_bus.unregisterService(kService);
        m_bus.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("test-portal"));
    }

    // Sets a value and announces it, as the portal does when a setting changes.
    bool announce(const QString& group, const QString& key, const QVariant& value)
    {
        values[{group, key}] = value;
        QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        return m_bus.send(signal);
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key, const QDBusMessage& message)
    {
        ++reads;
        const auto found = values.constFind({group, key});
        if (found == values.cend()) {
            message.setDelayedReply(true);
            m_bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                QStringLiteral("Requested setting not found")));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
    }

private:
    QDBusConnection m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("test-portal"));
};

} // namespace vq::test
