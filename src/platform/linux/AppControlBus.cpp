// The control path on the D-Bus session bus. The bus daemon admits only the session's own user,
// so no further check of the caller is made here.
#include "platform/AppControlBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>

namespace vq {

class AppControlBus::Adaptor final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.voxquill.App1")
public:
    explicit Adaptor(const Handlers& handlers) : m_handlers(handlers) {}

public Q_SLOTS:
    Q_SCRIPTABLE QString PillMessageAction() { return m_handlers.messageAction ? m_handlers.messageAction() : QString(); }

private:
    const Handlers& m_handlers;
};

AppControlBus::AppControlBus(Handlers handlers) : m_handlers(std::move(handlers)) {}

AppControlBus::~AppControlBus()
{
    if (!m_open)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QLatin1String(kObjectPath));
    bus.unregisterService(QLatin1String(kServiceName));
}

AppControlBus::Error AppControlBus::open()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Error::noBus;
    // One application per session holds the name (a second process hands over and ends first).
    if (!bus.registerService(QLatin1String(kServiceName)))
        return Error::nameTaken;
    m_adaptor = std::make_unique<Adaptor>(m_handlers);
    if (!bus.registerObject(QLatin1String(kObjectPath), m_adaptor.get(), QDBusConnection::ExportScriptableSlots)) {
        bus.unregisterService(QLatin1String(kServiceName));
        m_adaptor.reset();
        return Error::cannotExport;
    }
    m_open = true;
    return Error::none;
}

QString AppControlBus::describe(Error error)
{
    switch (error) {
    case Error::none: return QStringLiteral("none");
    case Error::noBus: return QStringLiteral("no session bus");
    case Error::nameTaken: return QStringLiteral("the name is taken");
    case Error::cannotExport: return QStringLiteral("the object could not be offered");
    }
    return {};
}

} // namespace vq

#include "AppControlBus.moc"
