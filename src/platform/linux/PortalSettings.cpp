/*
 * Reads portal settings over D-Bus without blocking and passes on the changes the portal
 * announces. The constructor subscribes to the signal, read() sends one call with its own watcher,
 * and both ways strip the variant layers with unwrapped() before handing a value out.
 */
#include "platform/linux/PortalSettings.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace vq::linuxdesktop {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");

// A portal that hangs must not keep a default waiting for long.
constexpr int kPortalCallTimeoutMs = 1000;

} // namespace

PortalSettings::PortalSettings(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        bus.connect(kService, kPath, kSettings, QStringLiteral("SettingChanged"), this,
                    SLOT(onSettingChanged(QDBusMessage)));
}

bool PortalSettings::connected() const { return QDBusConnection::sessionBus().isConnected(); }

QVariant PortalSettings::unwrapped(const QVariant& value)
{
    QVariant inner = value;
    // Each turn removes one layer: a number inside two variants takes two turns, a bare number
    // none. The limit bounds the work on a deeply nested value, which then comes back still
    // wrapped.
    for (int depth = 0; depth < 4 && inner.typeId() == qMetaTypeId<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    return inner;
}

void PortalSettings::read(const QString& group, const QString& key, std::function<void(std::optional<QVariant>)> answer)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Here the answer runs before read() returns; with a bus it runs later, from the event loop.
    // Callers must cope with both.
    if (!bus.isConnected())
        return answer(std::nullopt);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kSettings, QStringLiteral("Read"));
    call << group << key;
    // The watcher is a child of this object, so destroying the object drops an open call and its
    // answer never runs.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kPortalCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answer = std::move(answer)](QDBusPendingCallWatcher* w) {
                // Deleted later because the watcher is still emitting its signal at this point.
                w->deleteLater();
                const QDBusMessage reply = w->reply();
                // An error reply, which is also what a timeout gives, and a reply without a value
                // both count as no answer.
                if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                    return answer(std::nullopt);
                answer(unwrapped(reply.arguments().first()));
            });
}

void PortalSettings::onSettingChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    // The signal carries group, key and value; a shorter message is dropped before its arguments
    // are indexed.
    if (arguments.size() < 3)
        return;
    Q_EMIT changed(arguments[0].toString(), arguments[1].toString(), unwrapped(arguments[2]));
}

} // namespace vq::linuxdesktop
