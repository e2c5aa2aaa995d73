/*
 * Decides from the parsed URL alone whether a browser may open it.
 */
#include "platform/Browser.h"

#include <QHostAddress>

namespace vq {

bool Browser::mayOpen(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme();
    if (scheme == u"https")
        return true;
    // QHostAddress parses numeric addresses without a lookup, so a host name, even localhost,
    // fails here.
    return scheme == u"http" && QHostAddress(url.host()).isLoopback();
}

} // namespace vq
