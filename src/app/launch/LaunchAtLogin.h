#pragma once

#include "core/Logger.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace vq {

class Defaults;

// Launch at login as an XDG autostart entry, $XDG_CONFIG_HOME/autostart/voxquill.desktop, written
// atomically. The entry counts as on when it exists and neither hides itself (Hidden=true) nor
// is switched off (X-GNOME-Autostart-enabled=false). It also remembers whether launch at login
// was turned on once on the person's behalf ("launchAtLogin.asked"). Main thread.
class LaunchAtLogin : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY changed)
    Q_PROPERTY(bool needsApproval READ needsApproval CONSTANT)
    Q_PROPERTY(QString lastError READ lastError NOTIFY changed)
public:
    static constexpr const char* kAskedKey = "launchAtLogin.asked";

    // `executable`: the program the entry starts (the user-install launcher when there is one,
    // else this binary's absolute path).
    LaunchAtLogin(Defaults& defaults, std::function<QString()> executable);

    static LaunchAtLogin& shared();

    bool isEnabled() const { return m_isEnabled; }
    // An autostart entry needs no one's approval.
    bool needsApproval() const { return false; }
    QString lastError() const { return m_lastError.value_or(QString()); }
    bool hasBeenAsked() const { return m_hasBeenAsked; }
    // Launch at login was turned on once for the person: never offered again.
    void markAsked();

    // Reads the entry again.
    void refresh();
    // Writes the entry (true) or removes it (false); a failure lands in lastError().
    void setEnabled(bool enabled);

    static QString entryPath();
    // The entry's text for `program`.
    static QByteArray entry(const QString& program);
    // `program` as one argument of an Exec line: double-quoted, with a backslash before '"',
    // '$', '`' and '\', percent signs doubled, then escaped as a string value ('\' as "\\").
    static QString execArgument(const QString& program);

Q_SIGNALS:
    void changed();

private:
    Defaults& m_defaults;
    std::function<QString()> m_executable;
    Logger m_log{QStringLiteral("LaunchAtLogin")};
    bool m_isEnabled = false;
    bool m_hasBeenAsked = false;
    std::optional<QString> m_lastError;
};

} // namespace vq
