#pragma once

// What the network looks like right now, for the network trace's report: whether a route out
// exists, which interfaces carry it, and the proxy and tunnel facts that explain a slow take.
// The Linux form reads Qt's network information and the interface list, and the proxy settings
// from the environment (the variables every desktop session and tool honours).

#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

struct ProxyFacts {
    bool http = false;
    bool https = false;
    bool socks = false;
    bool pac = false; // an automatic configuration script
    QStringList tunnelInterfaces; // interfaces up that look like a VPN (tun, tap, ppp, wg...)
};

struct NetworkPath {
    QString status = QStringLiteral("unsatisfied"); // "satisfied", "unsatisfied", "requiresConnection"
    QStringList interfaces; // "wifi:wlp2s0", "wired:enp3s0", ...
    bool expensive = false; // metered
    bool constrained = false; // a low-data mode (none on Linux)
    bool ipv4 = false;
    bool ipv6 = false;
    std::optional<ProxyFacts> proxy; // none when the settings cannot be read

    // The path now. Main thread (Qt's network information lives there); elsewhere the interface
    // list alone answers.
    static NetworkPath current();
};

} // namespace vq
