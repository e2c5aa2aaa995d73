/*
 * Drives the session's Secret Service keyring by two routes: D-Bus calls find the default
 * collection, lock and unlock it, and the secret-tool program reads, stores and clears items.
 * Locking and unlocking both finish by reading the collection's Locked property back, so a reply
 * alone doesn't count as success. Nothing is cached between calls: the collection path is looked
 * up afresh, and the password and prompt log path come from the environment.
 */
#include "support/KeyringPeer.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>

namespace {

const QString kBusName = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");

// The Secret Service's secret structure (oayays).
struct WireSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

} // namespace

// Lets a WireSecret travel inside a QVariant, which is how unlock() passes it to the D-Bus call.
Q_DECLARE_METATYPE(WireSecret)

QDBusArgument& operator<<(QDBusArgument& arg, const WireSecret& s)
{
    arg.beginStructure();
    // The field order is the wire format, so it must match the signature and the reading operator
    // below. The enclosing structure makes the four fields one argument.
    arg << s.session << s.parameters << s.value << s.contentType;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, WireSecret& s)
{
    arg.beginStructure();
    arg >> s.session >> s.parameters >> s.value >> s.contentType;
    arg.endStructure();
    return arg;
}

namespace vq::test {

namespace {

QDBusInterface service(const QString& interface = QStringLiteral("org.freedesktop.Secret.Service"))
{
    return QDBusInterface(kBusName, kServicePath, interface, QDBusConnection::sessionBus());
}

QByteArray runSecretTool(const QStringList& arguments, const QByteArray& input = {}, bool* ok = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"), arguments);
    tool.waitForStarted();
    tool.write(input);
    // Closing the channel signals end of input, which "store" needs to know that the secret is
    // complete.
    tool.closeWriteChannel();
    tool.waitForFinished(20'000);
    if (ok)
        *ok = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return tool.readAllStandardOutput();
}

QStringList attributes(const QString& account)
{
    // Attribute names and values alternate, as secret-tool expects them. All three item operations
    // share this list, so they address the same item.
    return {QStringLiteral("service"), QStringLiteral("com.voxquill.app"), QStringLiteral("account"), account};
}

} // namespace

bool KeyringPeer::present() { return !qEnvironmentVariableIsEmpty("VQ_KEYRING_DIR"); }

QString KeyringPeer::defaultKeyring()
{
    auto s = service();
    QDBusReply<QDBusObjectPath> reply = s.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
    return reply.isValid() ? reply.value().path() : QString();
}

bool KeyringPeer::lock()
{
    auto s = service();
    const QList<QDBusObjectPath> objects{QDBusObjectPath(defaultKeyring())};
    const QDBusMessage reply = s.call(QStringLiteral("Lock"), QVariant::fromValue(objects));
    // isLocked() is optional, and an empty one equals neither true nor false, so an unreadable
    // state fails here and in unlock().
    return reply.type() == QDBusMessage::ReplyMessage && isLocked() == true;
}

bool KeyringPeer::unlock()
{
    // Registers the streaming operators with Qt D-Bus, which must happen before a WireSecret is
    // sent.
    qDBusRegisterMetaType<WireSecret>();
    auto s = service();
    const QDBusMessage opened = s.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                                       QVariant::fromValue(QDBusVariant(QString())));
    // OpenSession answers with two values, the algorithm's output and then the session path, so
    // the size check guards the at(1) below.
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2)
        return false;
    WireSecret master;
    master.session = opened.arguments().at(1).value<QDBusObjectPath>();
    master.value = qgetenv("VQ_KEYRING_PASSWORD");
    master.contentType = QStringLiteral("text/plain");
    auto internal = service(QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"));
    const QDBusMessage reply = internal.call(QStringLiteral("UnlockWithMasterPassword"),
                                             QVariant::fromValue(QDBusObjectPath(defaultKeyring())),
                                             QVariant::fromValue(master));
    return reply.type() == QDBusMessage::ReplyMessage && isLocked() == false;
}

std::optional<bool> KeyringPeer::isLocked()
{
    QDBusInterface props(kBusName, defaultKeyring(), QStringLiteral("org.freedesktop.DBus.Properties"),
                         QDBusConnection::sessionBus());
    QDBusReply<QDBusVariant> reply = props.call(
        QStringLiteral("Get"), QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Locked"));
    if (!reply.isValid())
        return std::nullopt;
    return reply.value().variant().toBool();
}

int KeyringPeer::promptsAsked()
{
    QFile log(qEnvironmentVariable("VQ_KEYRING_PROMPT_LOG"));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    // Counts line ends: two finished lines give 2, and a last line without a newline isn't
    // counted. A log that can't be opened counts as 0.
    return int(log.readAll().count('\n'));
}

std::optional<QByteArray> KeyringPeer::lookup(const QString& account)
{
    bool ok = false;
    const QByteArray out = runSecretTool(QStringList{QStringLiteral("lookup")} + attributes(account), {}, &ok);
    if (!ok)
        return std::nullopt;
    return out;
}

bool KeyringPeer::store(const QString& account, const QByteArray& bytes)
{
    bool ok = false;
    // The secret goes in through standard input, not as an argument.
    runSecretTool(QStringList{QStringLiteral("store"), QStringLiteral("--label=test")} + attributes(account), bytes,
                  &ok);
    return ok;
}

void KeyringPeer::clear(const QString& account)
{
    // The outcome is dropped, so a caller who needs certainty must check with lookup().
    runSecretTool(QStringList{QStringLiteral("clear")} + attributes(account));
}

} // namespace vq::test
