/*
 * Builds the update window from its QML file, with the model passed in as a property.
 */
#include "update/UpdateWindowView.h"

#include "kit/FittedView.h"
#include "update/UpdateWindowModel.h"

#include <QQmlEngine>

namespace vq {

std::unique_ptr<QWindow> makeUpdateWindowView(UpdateWindowModel& model)
{
    // Keeps the QML engine from deleting a model that C++ owns.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    return makeFittedView(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/Update/update/UpdateWindow.qml")),
                          {{QStringLiteral("model"), QVariant::fromValue(&model)}}, Qt::Dialog);
}

} // namespace vq
