#pragma once

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>

namespace vq::linuxdesktop {

// Tells when the person stopped being at this session: the machine is going to sleep (logind's
// PrepareForSleep(true)), this login session went inactive as another took the seat (the Active
// property of our logind session), or the screen saver came on (ActiveChanged(true) of the
// freedesktop or GNOME screen saver on the session bus). Without a bus, logind or a screen saver
// that side tells nothing. Lives on the thread that makes it.
class SessionAway : public QObject {
    Q_OBJECT
public:
    SessionAway();

Q_SIGNALS:
    void away();

public Q_SLOTS:
    // D-Bus reaches public slots only.
    void prepareForSleep(bool starting);
    void screenSaverActive(bool active);
    void sessionPropertiesChanged(const QDBusMessage& message);

private:
    void followSession(const QDBusObjectPath& session);
};

} // namespace vq::linuxdesktop
