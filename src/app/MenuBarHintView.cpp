/*
 * Hands a caller-owned hint to QML as a raw pointer, so the hint must outlive the window made
 * here.
 */
#include "app/MenuBarHintView.h"

#include "app/MenuBarHint.h"
#include "kit/FittedView.h"

#include <QQmlEngine>

namespace vq {

std::unique_ptr<QWindow> makeMenuBarHintView(MenuBarHint& hint)
{
    // Keeps the engine's garbage collector from deleting the caller's object.
    QQmlEngine::setObjectOwnership(&hint, QQmlEngine::CppOwnership);
    return makeFittedView(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/app/MenuBarHintView.qml")),
                          {{QStringLiteral("hint"), QVariant::fromValue(&hint)}},
                          Qt::Dialog | Qt::WindowStaysOnTopHint);
}

} // namespace vq
