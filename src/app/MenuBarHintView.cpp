#include "app/MenuBarHintView.h"

#include "app/MenuBarHint.h"
#include "platform/QuickGraphics.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QtMath>

namespace vq {

std::unique_ptr<QWindow> makeMenuBarHintView(MenuBarHint& hint)
{
    QuickGraphics::choose();
    auto view = std::make_unique<QQuickView>();
    QQmlEngine::setObjectOwnership(&hint, QQmlEngine::CppOwnership);
    view->setFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    view->setTitle(QStringLiteral("Voxquill"));
    view->setInitialProperties({{QStringLiteral("hint"), QVariant::fromValue(&hint)}});
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/app/MenuBarHintView.qml")));
    if (QQuickItem* root = view->rootObject()) {
        // The height follows the wrapped text once it is laid out.
        const auto fit = [v = view.get(), root] {
            v->resize(qCeil(root->implicitWidth()), qCeil(root->implicitHeight()));
        };
        QObject::connect(root, &QQuickItem::implicitHeightChanged, view.get(), fit);
        fit();
    }
    if (QScreen* screen = view->screen())
        view->setPosition(screen->availableGeometry().center() - QPoint(view->width() / 2, view->height() / 2));
    return view;
}

} // namespace vq
