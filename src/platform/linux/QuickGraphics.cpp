#include "platform/QuickGraphics.h"

#include "core/Logger.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <mutex>

namespace vq::QuickGraphics {

namespace {

void decide()
{
    // The environment's own choice of software needs no probe.
    if (qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software"))
        return;
    QOpenGLContext probe;
    if (probe.create())
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    Logger(QStringLiteral("QuickGraphics")).notice("No OpenGL context on this display: windows draw in software");
}

} // namespace

void choose()
{
    static std::once_flag once;
    std::call_once(once, decide);
}

} // namespace vq::QuickGraphics
