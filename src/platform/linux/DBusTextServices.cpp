/*
 * Carries text transforms over the session bus, from both ends. The publishing side registers an
 * object whose slots check the caller's user id and pass the text to a handler; the requesting
 * side makes a blocking call to the same bus name and path. The handler's optional error string
 * travels back as a D-Bus error and comes out of the request as its error text. The published
 * object lives until its owner is destroyed, which also gives up the name.
 */
#include "platform/TextServices.h"

#include "core/Logger.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>
#include <QObject>

#include <unistd.h>

namespace vq {

namespace {

Logger textServicesLog{"TextServices"};

constexpr int kTextServicesCallTimeoutMs = 5000;

// The object on the bus. Its slots are the interface's methods; each answers at once.
class ServicesObject final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.voxquill.Services1")
public:
    ServicesObject(TextServices::Handler handler, uint ownUid) : m_handler(std::move(handler)), m_ownUid(ownUid) { }
    int refused() const { return m_refused; }

public Q_SLOTS:
    // D-Bus calls find these slots by name, so each must stay spelled as methodName returns it.
    void Proofread(const QString& text) { serve(TextServices::Method::proofread, text); }
    void Polish(const QString& text) { serve(TextServices::Method::polish, text); }
    void Prompt(const QString& text) { serve(TextServices::Method::prompt, text); }
    void Nativize(const QString& text) { serve(TextServices::Method::nativize, text); }

private:
    // Must run inside a slot called over D-Bus, because connection() and message() describe the
    // call being handled and have no meaning outside one.
    void serve(TextServices::Method method, const QString& text)
    {
        QDBusConnectionInterface* bus = connection().interface();
        const QDBusReply<uint> uid = bus ? bus->serviceUid(message().service()) : QDBusReply<uint>();
        // A caller whose user id can't be looked up is refused just like one with a different id.
        if (!uid.isValid() || uid.value() != m_ownUid) {
            ++m_refused;
            textServicesLog.notice("Refused a text service call from another user (", m_refused, " so far)");
            sendErrorReply(QDBusError::AccessDenied,
                           QStringLiteral("Only the signed-in person's own programs may ask."));
            return;
        }
        // An empty optional means the text was accepted, and Qt then sends an empty reply when the
        // slot returns. A string replaces that reply with an error.
        if (const std::optional<QString> error = m_handler(method, text))
            sendErrorReply(QString::fromLatin1(TextServices::kNoTextError), *error);
    }

    TextServices::Handler m_handler;
    uint m_ownUid;
    // Counts for this object only, so publishing again starts from zero.
    int m_refused = 0;
};

class DBusTextServices final : public TextServices {
public:
    explicit DBusTextServices(uint ownUid) : m_ownUid(ownUid) { }
    ~DBusTextServices() override
    {
        // The object exists only after a successful publish; without one there is no registration
        // to withdraw.
        if (!m_object)
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
        bus.unregisterService(QString::fromLatin1(kBusName));
    }

    bool publish(Handler handler) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            textServicesLog.error("The session bus cannot be reached: other applications cannot ask for transforms");
            return false;
        }
        m_object = std::make_unique<ServicesObject>(std::move(handler), m_ownUid);
        // The object goes up before the name, so a client that sees the name finds the object
        // already there. If the object can't be registered, the name isn't requested.
        if (!bus.registerObject(QString::fromLatin1(kObjectPath), m_object.get(), QDBusConnection::ExportAllSlots) ||
            !bus.registerService(QString::fromLatin1(kBusName))) {
            textServicesLog.error("Could not publish the text services on the session bus: ",
                                  bus.lastError().message());
            // Undoes the first step when only the name was refused, before the object it points to
            // is destroyed.
            bus.unregisterObject(QString::fromLatin1(kObjectPath));
            m_object.reset();
            return false;
        }
        return true;
    }
    int refusedCalls() const override { return m_object ? m_object->refused() : 0; }

private:
    uint m_ownUid;
    std::unique_ptr<ServicesObject> m_object;
};

} // namespace

QString TextServices::methodName(Method method)
{
    switch (method) {
    case Method::proofread: return QStringLiteral("Proofread");
    case Method::polish: return QStringLiteral("Polish");
    case Method::prompt: return QStringLiteral("Prompt");
    case Method::nativize: return QStringLiteral("Nativize");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

Result<void, QString> TextServices::request(Method method, const QString& text)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QStringLiteral("The session bus cannot be reached");
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kBusName), QString::fromLatin1(kObjectPath),
                                                       QString::fromLatin1(kInterface), methodName(method));
    call << text;
    // Holds the calling thread until the reply or the timeout, without running its event loop.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTextServicesCallTimeoutMs);
    // An error may carry no message, in which case its D-Bus name is returned so the caller still
    // has something to show.
    if (reply.type() == QDBusMessage::ErrorMessage)
        return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return {};
}

std::unique_ptr<TextServices> makeTextServices(std::optional<uint> ownUid)
{
    // Without an explicit id, callers must match the real user id of this process.
    return std::make_unique<DBusTextServices>(ownUid.value_or(uint(::getuid())));
}

} // namespace vq

#include <DBusTextServices.moc> // the Q_OBJECT above (automoc)
