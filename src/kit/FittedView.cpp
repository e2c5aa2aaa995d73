/*
 * Builds a view over one QML item, fits it to that item and centres it, leaving it hidden for the
 * caller to show.
 */
#include "kit/FittedView.h"

#include "platform/QuickGraphics.h"

#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QtMath>

namespace vq {

std::unique_ptr<QWindow> makeFittedView(const QUrl& source, const QVariantMap& properties, Qt::WindowFlags flags)
{
    QuickGraphics::choose();
    auto view = std::make_unique<QQuickView>();
    view->setFlags(flags);
    view->setTitle(QStringLiteral("Voxquill"));
    // Must come before setSource, which creates the root item with these properties.
    view->setInitialProperties(properties);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(source);
    if (QQuickItem* root = view->rootObject()) {
        // The height follows wrapped text once it is laid out.
        const auto fit = [v = view.get(), root] {
            // Rounded up so that a fraction of a pixel is not cut off: 120.2 becomes 121.
            v->resize(qCeil(root->implicitWidth()), qCeil(root->implicitHeight()));
        };
        // The view is the connection's context, so the captured pointers are not used after it is
        // gone.
        QObject::connect(root, &QQuickItem::implicitHeightChanged, view.get(), fit);
        fit();
    }
    // Follows the first fit, since centring needs the fitted size.
    if (QScreen* screen = view->screen())
        view->setPosition(screen->availableGeometry().center() - QPoint(view->width() / 2, view->height() / 2));
    return view;
}

} // namespace vq
