#include "platform/QuickGraphics.h"

#include "core/Logger.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <mutex>
#include <optional>

namespace vq::QuickGraphics {

namespace {

// The GL_RENDERER string of a context made on this display; none when no context can be made.
std::optional<QByteArray> probeRenderer()
{
    QOpenGLContext probe;
    if (!probe.create())
        return std::nullopt;
    QOffscreenSurface surface;
    surface.setFormat(probe.format());
    surface.create();
    if (!probe.makeCurrent(&surface))
        return QByteArray();
    const auto* name = reinterpret_cast<const char*>(probe.functions()->glGetString(GL_RENDERER));
    QByteArray renderer(name ? name : "");
    probe.doneCurrent();
    return renderer;
}

void decide()
{
    // The environment's own choice of software needs no probe.
    if (qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software"))
        return;
    const std::optional<QByteArray> renderer = probeRenderer();
    if (renderer && !drawsOnProcessor(*renderer))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    const Logger log(QStringLiteral("QuickGraphics"));
    if (renderer)
        log.notice(QStringLiteral("OpenGL on this display draws on the processor (%1): windows draw in software")
                       .arg(QString::fromUtf8(*renderer)));
    else
        log.notice("No OpenGL context on this display: windows draw in software");
}

} // namespace

void choose()
{
    static std::once_flag once;
    std::call_once(once, decide);
}

bool drawsOnProcessor(const QByteArray& glRenderer)
{
    // Mesa's rasterisers on the processor; a card's driver may name LLVM too ("radeonsi, ...,
    // LLVM 15"), never these.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (glRenderer.contains(name))
            return true;
    return false;
}

} // namespace vq::QuickGraphics
