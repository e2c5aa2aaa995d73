/*
 * Turns several D-Bus messages into the one signal away(). The constructor subscribes to the sleep
 * announcement and to two screen saver interfaces, and asks logind which session this process
 * belongs to. Only when that reply arrives does followSession subscribe to the session's property
 * changes. The slots pass on just the leaving half of each message, so a return raises nothing,
 * and one absence can raise away() more than once, as when the screen saver starts and the machine
 * then sleeps.
 */
#include "platform/linux/SessionAway.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

namespace vq::linuxdesktop {

namespace {

const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kLoginSession = QStringLiteral("org.freedesktop.login1.Session");

// A logind that hangs must not keep anything waiting for long.
constexpr int kSessionCallTimeoutMs = 1000;

} // namespace

SessionAway::SessionAway()
{
    QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected()) {
        system.connect(kLogin, QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                       SLOT(prepareForSleep(bool)));
        // Our own login session's object, found by our process.
        QDBusMessage call = QDBusMessage::createMethodCall(kLogin, QStringLiteral("/org/freedesktop/login1"),
                                                           QStringLiteral("org.freedesktop.login1.Manager"),
                                                           QStringLiteral("GetSessionByPID"));
        call << quint32(QCoreApplication::applicationPid());
        // Asked without blocking, so the constructor returns before the answer is in. As a child
        // of this object the watcher dies with it, and a late reply then finds nothing to call.
        auto* watcher = new QDBusPendingCallWatcher(system.asyncCall(call, kSessionCallTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *w;
            // An error or a timeout gives an invalid reply: the session is not followed, while the
            // sleep and screen saver subscriptions stay in force.
            if (reply.isValid())
                followSession(reply.value());
        });
    }
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected()) {
        // From whichever screen saver the desktop runs: any sender of these interfaces.
        session.connect(QString(), QStringLiteral("/org/freedesktop/ScreenSaver"),
                        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"), this,
                        SLOT(screenSaverActive(bool)));
        session.connect(QString(), QStringLiteral("/org/gnome/ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver"),
                        QStringLiteral("ActiveChanged"), this, SLOT(screenSaverActive(bool)));
    }
}

void SessionAway::followSession(const QDBusObjectPath& session)
{
    QDBusConnection::systemBus().connect(kLogin, session.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                                         QStringLiteral("PropertiesChanged"), this,
                                         SLOT(sessionPropertiesChanged(QDBusMessage)));
}

void SessionAway::prepareForSleep(bool starting)
{
    if (starting)
        Q_EMIT away();
}

void SessionAway::screenSaverActive(bool active)
{
    if (active)
        Q_EMIT away();
}

void SessionAway::sessionPropertiesChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    // The signal covers whichever interface of the object changed, named in the first argument;
    // the second maps changed property names to values.
    if (arguments.size() < 2 || arguments[0].toString() != kLoginSession)
        return;
    const QVariantMap changed = qdbus_cast<QVariantMap>(arguments[1]);
    const auto active = changed.constFind(QStringLiteral("Active"));
    if (active == changed.cend())
        return;
    QVariant value = *active;
    // The value may still sit in its D-Bus variant wrapper, which would fail the type check below.
    if (value.typeId() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // The type is checked first because toBool() also gives false for values that are no boolean
    // at all.
    if (value.typeId() == QMetaType::Bool && !value.toBool())
        Q_EMIT away();
}

} // namespace vq::linuxdesktop
