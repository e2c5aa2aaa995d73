#include "platform/QuickGraphics.h"

#include "core/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <mutex>
#include <optional>

namespace vq::QuickGraphics {

namespace {

// Set before the application object: no graphics device, so the windows draw in software; and
// whether Qt was told to leave GL out of the display connection for that object's making.
bool g_noDevice = false;
bool g_glLeftOut = false;

// The device files OpenGL could draw with on a graphics card.
QStringList deviceFiles()
{
    QStringList files;
    const QDir dri(QStringLiteral("/dev/dri"));
    for (const QString& name : dri.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        files.append(dri.filePath(name));
    for (const char* nvidia : {"/dev/nvidiactl", "/dev/nvidia0"})
        if (QFileInfo::exists(QLatin1String(nvidia)))
            files.append(QLatin1String(nvidia));
    return files;
}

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
    // The environment's own choice of software, or a machine without a graphics device, needs
    // no probe.
    if (g_noDevice || qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software"))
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

void prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software") || hasGraphicsDevice(deviceFiles()))
        return;
    g_noDevice = true;
    // Else the application object makes the shared context, and the driver (LLVM with it) stays
    // loaded for the process's life though nothing draws with it.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        g_glLeftOut = true;
    }
}

void applicationMade()
{
    // The programs this one starts find the environment it was given.
    if (g_glLeftOut)
        qunsetenv("QT_XCB_GL_INTEGRATION");
    if (!g_noDevice)
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    Logger(QStringLiteral("QuickGraphics")).notice("No graphics device: windows draw in software");
}

bool hasGraphicsDevice(const QStringList& deviceFiles)
{
    for (const QString& file : deviceFiles) {
        const QString name = QFileInfo(file).fileName();
        if (name.startsWith(QLatin1String("renderD")) || name.startsWith(QLatin1String("card")) ||
            name.startsWith(QLatin1String("nvidia")))
            return true;
    }
    return false;
}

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
