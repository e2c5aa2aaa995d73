/*
 * Takes a snapshot of the machine's network: running interfaces, IP versions, reachability,
 * metering and proxy settings. current() first judges the status from the interfaces' addresses,
 * then lets Qt's network information overrule it where that is available and has an opinion. Proxy
 * facts come from the environment and from interface names.
 */
#include "platform/NetworkPath.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QThread>

#include <algorithm>

namespace vq {

namespace {

QString typeWord(QNetworkInterface::InterfaceType type)
{
    switch (type) {
    case QNetworkInterface::Wifi: return QStringLiteral("wifi");
    case QNetworkInterface::Ethernet: return QStringLiteral("wired");
    case QNetworkInterface::Loopback: return QStringLiteral("loopback");
    default: return QStringLiteral("other");
    }
}

// Judges by the start of the name alone, so "tun0" and "wg0" both count, whatever type Qt reports
// for them.
bool isTunnelName(const QString& name)
{
    static const char* const prefixes[] = {"utun", "ipsec", "ppp", "tun", "tap", "wg"};
    return std::any_of(std::begin(prefixes), std::end(prefixes),
                       [&](const char* p) { return name.startsWith(QLatin1String(p)); });
}

bool variableSet(const char* lower, const char* upper)
{
    // A variable that is set but empty counts as not set.
    return !qEnvironmentVariable(lower).isEmpty() || !qEnvironmentVariable(upper).isEmpty();
}

// Qt's network information, loaded once; only on the main thread, where it lives.
QNetworkInformation* information()
{
    auto* app = QCoreApplication::instance();
    // Tested before the static below, so a call from another thread neither loads the backend
    // there nor fixes the result for later calls.
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    // The result is kept for the life of the process, a failure included: loading is not tried
    // again.
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    return loaded ? QNetworkInformation::instance() : nullptr;
}

} // namespace

NetworkPath NetworkPath::current()
{
    NetworkPath path;
    bool routable = false;
    QStringList tunnels;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        // Interfaces that are down or not running add nothing, not even their name.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        const QString entry = typeWord(iface.type()) + QLatin1Char(':') + iface.name();
        if (!path.interfaces.contains(entry))
            path.interfaces.append(entry);
        if (isTunnelName(iface.name()))
            tunnels.append(iface.name());
        // Loopback is listed among the interfaces, but its addresses must not make the machine
        // look connected.
        if (iface.type() == QNetworkInterface::Loopback)
            continue;
        for (const QNetworkAddressEntry& address : iface.addressEntries()) {
            const QHostAddress ip = address.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol) {
                path.ipv4 = true;
                routable = true;
            } else if (ip.protocol() == QAbstractSocket::IPv6Protocol && !ip.isLinkLocal()) {
                path.ipv6 = true;
                routable = true;
            }
        }
    }
    // This stays the answer when Qt has no backend, reports Unknown, or is asked off the main
    // thread.
    path.status = routable ? QStringLiteral("satisfied") : QStringLiteral("unsatisfied");
    if (QNetworkInformation* info = information()) {
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Site: path.status = QStringLiteral("satisfied"); break;
        case QNetworkInformation::Reachability::Disconnected:
        // Local means only this machine and its own links can be reached, so it counts as
        // unsatisfied even if an address was found above.
        case QNetworkInformation::Reachability::Local: path.status = QStringLiteral("unsatisfied"); break;
        case QNetworkInformation::Reachability::Unknown: break;
        }
        // A backend that cannot tell leaves the default, so "not metered" is not read out of a
        // missing answer.
        if (info->supports(QNetworkInformation::Feature::Metered))
            path.expensive = info->isMetered();
    }
    ProxyFacts proxy;
    proxy.http = variableSet("http_proxy", "HTTP_PROXY");
    proxy.https = variableSet("https_proxy", "HTTPS_PROXY");
    // ALL_PROXY is used only when all_proxy does not exist; the lower-case one wins even if empty.
    // A value such as "socks5h:..." counts as SOCKS, an HTTP proxy does not.
    const QString all = qEnvironmentVariable("all_proxy", qEnvironmentVariable("ALL_PROXY"));
    proxy.socks = all.startsWith(QLatin1String("socks"), Qt::CaseInsensitive);
    // Sorted so that the order in which the system lists its interfaces does not make two equal
    // snapshots differ.
    std::sort(tunnels.begin(), tunnels.end());
    tunnels.removeDuplicates();
    proxy.tunnelInterfaces = tunnels;
    path.proxy = proxy;
    return path;
}

} // namespace vq
