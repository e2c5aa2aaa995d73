/*
 * Turns a picture request from QML into a catalogue lookup by application id.
 */
#include "style/AppIconProvider.h"

#include "platform/AppCatalog.h"

#include <QUrl>

namespace vq {

namespace {

// Without a requested size, the largest tile's.
constexpr int kDefaultSide = 52;

} // namespace

AppIconProvider::AppIconProvider(AppCatalog& catalog)
    : QQuickImageProvider(QQuickImageProvider::Image), m_catalog(catalog)
{ }

QImage AppIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // A size with either side zero or negative counts as none, so 24 by 0 gives 52 by 52.
    const QSize wanted = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize
                                                                             : QSize(kDefaultSide, kDefaultSide);
    const QImage image = m_catalog.icon(QUrl::fromPercentEncoding(id.toUtf8()), wanted);
    // Reports the size of the picture found, which may differ from the one wanted; the caller may
    // pass null.
    if (size)
        *size = image.size();
    return image;
}

} // namespace vq
