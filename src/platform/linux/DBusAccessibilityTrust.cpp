// Accessibility trust on Linux: the accessibility bus being on, read from and set on the session
// bus's accessibility bus service (org.a11y.Bus, /org/a11y/bus, property org.a11y.Status.IsEnabled).
#include "platform/AccessibilityTrust.h"

#include "core/Pending.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <memory>
#include <vector>

namespace vq {

namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kEnabled = QStringLiteral("IsEnabled");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Every call is bounded: a service that hangs must not hold the caller for long.
constexpr int kTrustCallTimeoutMs = 1000;

AccessibilityTrust::Error errorOf(const QDBusMessage& reply)
{
    const QString name = reply.errorName();
    // Not running and not activatable, or no answer in time.
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
        name == QLatin1String("org.freedesktop.DBus.Error.TimedOut") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Disconnected"))
        return AccessibilityTrust::Error::noAnswer;
    return AccessibilityTrust::Error::refused;
}

// The call's reply, or nothing once `token` is cancelled: the watcher goes with the wait, so a
// reply that comes later (or never) keeps nothing of the caller's.
QCoro::Task<std::optional<QDBusMessage>> callUnlessCancelled(QDBusConnection bus, QDBusMessage call, CancelToken token)
{
    const auto watcher = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(call, kTrustCallTimeoutMs));
    Pending<QDBusMessage> reply;
    QObject::connect(watcher.get(), &QDBusPendingCallWatcher::finished, watcher.get(),
                     [reply](QDBusPendingCallWatcher* w) { reply.set(w->reply()); });
    co_return co_await reply.wait(std::nullopt, token);
}

// Hears of the trust's changes: the service tells each change of its IsEnabled property (the
// at-spi bus launcher does, whoever sets it), and a service that comes, goes or is replaced may
// answer differently from the one before.
class TrustChanges final : public QObject {
    Q_OBJECT
public:
    TrustChanges(QDBusConnection bus, std::function<void()> changed)
        : m_changed(std::move(changed)), m_owner(kService, bus, QDBusServiceWatcher::WatchForOwnerChange)
    {
        connect(&m_owner, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { m_changed(); });
        bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                    SLOT(onPropertiesChanged(QDBusMessage)));
    }

private Q_SLOTS:
    void onPropertiesChanged(const QDBusMessage& message)
    {
        const QList<QVariant> arguments = message.arguments();
        if (!arguments.isEmpty() && arguments.first().toString() == kStatus)
            m_changed();
    }

private:
    std::function<void()> m_changed;
    QDBusServiceWatcher m_owner;
};

class DBusAccessibilityTrust final : public AccessibilityTrust {
public:
    bool follow(std::function<void()> changed) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        m_changes.push_back(std::make_unique<TrustChanges>(bus, std::move(changed)));
        return true;
    }

    QCoro::Task<Reading> read(CancelToken token = {}) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            co_return Error::noSessionBus;
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
        call << kStatus << kEnabled;
        const std::optional<QDBusMessage> answered = co_await callUnlessCancelled(bus, call, token);
        if (!answered)
            co_return Error::noAnswer;
        const QDBusMessage& reply = *answered;
        if (reply.type() != QDBusMessage::ReplyMessage)
            co_return errorOf(reply);
        const QList<QVariant> arguments = reply.arguments();
        if (arguments.isEmpty())
            co_return Error::refused;
        const QVariant value = arguments.first().value<QDBusVariant>().variant();
        if (value.typeId() != QMetaType::Bool)
            co_return Error::refused;
        co_return value.toBool();
    }

    QCoro::Task<Result<void, Error>> prompt(CancelToken token = {}) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            co_return Error::noSessionBus;
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Set"));
        call << kStatus << kEnabled << QVariant::fromValue(QDBusVariant(true));
        const std::optional<QDBusMessage> reply = co_await callUnlessCancelled(bus, call, token);
        if (!reply)
            co_return Error::noAnswer;
        if (reply->type() != QDBusMessage::ReplyMessage)
            co_return errorOf(*reply);
        const Reading after = co_await read(token);
        if (!after)
            co_return after.error();
        if (!*after)
            co_return Error::refused;
        co_return {};
    }

private:
    std::vector<std::unique_ptr<TrustChanges>> m_changes;
};

} // namespace

std::shared_ptr<AccessibilityTrust> makeAccessibilityTrust() { return std::make_shared<DBusAccessibilityTrust>(); }

} // namespace vq

#include "DBusAccessibilityTrust.moc"
