#pragma once

#include <QByteArray>
#include <QNetworkRequest>

namespace vq {

// One request to the service as the client builds it: the URL and headers (in `request`), the
// method, the body and the time-out. The time-out is an idle time-out: it ends the request when
// no bytes have moved either way for that long.
struct ServiceRequest {
    static constexpr qint64 kDefaultTimeoutMs = 90'000;

    QNetworkRequest request;
    QByteArray method = "GET";
    QByteArray body;
    qint64 timeoutMs = kDefaultTimeoutMs;

    void setHeader(const QByteArray& name, const QByteArray& value) { request.setRawHeader(name, value); }
    QByteArray header(const QByteArray& name) const { return request.rawHeader(name); }
};

} // namespace vq
