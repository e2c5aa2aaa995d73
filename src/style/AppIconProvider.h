#pragma once

#include <QQuickImageProvider>

namespace vq {

class AppCatalog;

// Serves "image://appicon/<desktop id>": the icon of an installed application, looked up by its
// id in the catalogue. An id it does not know gives no picture (the tile then shows its monogram).
class AppIconProvider : public QQuickImageProvider {
public:
    static constexpr const char* kName = "appicon";

    explicit AppIconProvider(AppCatalog& catalog);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    AppCatalog& m_catalog;
};

} // namespace vq
