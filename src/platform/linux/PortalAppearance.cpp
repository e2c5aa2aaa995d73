#include "platform/linux/PortalAppearance.h"

#include "core/Logger.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace vq {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// A portal that hangs must not keep the light default waiting for long.
constexpr int kCallTimeoutMs = 1000;

const Logger& log()
{
    static const Logger l(QStringLiteral("Appearance"));
    return l;
}

} // namespace

std::optional<Appearance::Scheme> PortalAppearance::schemeOf(const QVariant& value)
{
    QVariant inner = value;
    for (int depth = 0; depth < 4 && inner.typeId() == qMetaTypeId<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    switch (inner.typeId()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
    case QMetaType::LongLong: return fromPortalValue(inner.toUInt());
    default: return std::nullopt;
    }
}

PortalAppearance::PortalAppearance()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        log().info("No session bus: drawing in the light appearance");
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kSettings, QStringLiteral("Read"));
    call << kGroup << kKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            log().info("The desktop portal gave no colour scheme (", reply.errorName(), "): light");
            return;
        }
        if (const auto scheme = schemeOf(reply.arguments().first()))
            setDesktopScheme(*scheme);
    });
    bus.connect(kService, kPath, kSettings, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QDBusMessage)));
}

void PortalAppearance::onSettingChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 3 || arguments[0].toString() != kGroup || arguments[1].toString() != kKey)
        return;
    if (const auto scheme = schemeOf(arguments[2]))
        setDesktopScheme(*scheme);
}

std::shared_ptr<Appearance> makeAppearance() { return std::make_shared<PortalAppearance>(); }

} // namespace vq
