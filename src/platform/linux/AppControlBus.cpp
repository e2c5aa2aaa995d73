// The control path on the D-Bus session bus. The bus daemon admits only the session's own user,
// so no further check of the caller is made here.
#include "platform/AppControlBus.h"

#include "platform/linux/AppControlAdaptor.h"

#include <QDBusConnection>

namespace vq {

AppControlBus::AppControlBus(Handlers handlers) : m_handlers(std::move(handlers)) { }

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
    m_adaptor = std::make_unique<AppControlAdaptor>(m_handlers);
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
