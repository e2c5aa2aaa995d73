#include "update/UpdateWindowView.h"

#include "platform/QuickGraphics.h"
#include "update/UpdateWindowModel.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QtMath>

namespace vq {

std::unique_ptr<QWindow> makeUpdateWindowView(UpdateWindowModel& model)
{
    QuickGraphics::choose();
    auto view = std::make_unique<QQuickView>();
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    view->setFlags(Qt::Dialog);
    view->setTitle(QStringLiteral("Voxquill"));
    view->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}});
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/update/UpdateWindow.qml")));
    if (QQuickItem* root = view->rootObject()) {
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
