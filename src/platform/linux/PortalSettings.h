#pragma once

// Settings of the XDG desktop portal on the session bus (org.freedesktop.portal.Settings): one
// read of a setting, answered once, and every change the portal announces (SettingChanged).
// Without a session bus or a portal nothing is answered and nothing is announced. Main thread.

#include <QDBusMessage>
#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>

namespace vq::linuxdesktop {

class PortalSettings : public QObject {
    Q_OBJECT
public:
    explicit PortalSettings(QObject* parent = nullptr);

    // Whether a session bus is there to ask.
    bool connected() const;
    // Reads one setting; `answer` runs once with its value (unwrapped), or nothing when the portal
    // does not answer in time or knows no such setting.
    void read(const QString& group, const QString& key, std::function<void(std::optional<QVariant>)> answer);

    // The value inside the variants the portal wraps it in (Read answers one more than
    // SettingChanged does).
    static QVariant unwrapped(const QVariant& value);

Q_SIGNALS:
    // The portal announced a setting's new value (unwrapped).
    void changed(const QString& group, const QString& key, const QVariant& value);

public Q_SLOTS:
    // D-Bus reaches public slots only.
    void onSettingChanged(const QDBusMessage& message);
};

} // namespace vq::linuxdesktop
