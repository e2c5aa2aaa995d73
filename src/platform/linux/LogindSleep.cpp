/*
 * Turns logind's sleep signal into woke(). The signal comes with true before the machine sleeps
 * and with false after it wakes, and only the second is passed on.
 */
#include "platform/linux/LogindSleep.h"

#include <QDBusConnection>

namespace vq::linuxdesktop {

LogindSleep::LogindSleep()
{
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"),
                                         QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                         QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
}

void LogindSleep::prepareForSleep(bool starting)
{
    if (!starting)
        Q_EMIT woke();
}

} // namespace vq::linuxdesktop
