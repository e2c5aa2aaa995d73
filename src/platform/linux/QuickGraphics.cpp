#include "platform/QuickGraphics.h"

#include "core/Logger.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace vq::QuickGraphics {

namespace {

Choice decide()
{
    if (qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software"))
        return Choice::software;
    QOpenGLContext probe;
    if (probe.create())
        return Choice::openGL;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    Logger(QStringLiteral("QuickGraphics")).notice("No OpenGL context on this display: windows draw in software");
    return Choice::software;
}

} // namespace

Choice choose()
{
    static const Choice choice = decide();
    return choice;
}

} // namespace vq::QuickGraphics
