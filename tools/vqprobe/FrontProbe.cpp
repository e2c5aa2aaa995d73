// vqprobe front [--once]: the application in front, as the style rule sees it, printed again
// every time another window becomes the active one (Ctrl+C ends it).
#include "platform/Workspace.h"
#include "settings/Settings.h"
#include "style/AppStyleTable.h"
#include "style/StyleSettings.h"

#include <QCoreApplication>

#include <cstdio>

namespace vq::probe {

namespace {

// Prints one line for the application in front, or says that there is none. It flushes each time
// because the probe may keep running, and a piped reader would otherwise wait for a full buffer.
void printFront(Workspace& workspace, const Settings& settings)
{
    const std::optional<RunningApp> app = workspace.frontApplication();
    if (!app) {
        std::printf("no application in front\n");
        std::fflush(stdout);
        return;
    }
    // Used for the printed line only; the category gets its title from frontWindowTitle(), which
    // also looks at the style apps. A title that cannot be had prints as an empty string.
    const std::optional<QString> title = workspace.windowTitle(*app);
    const StyleCategory category = AppStyleTable::category(
        app->identities, AppStyleTable::frontWindowTitle(workspace, app, settings.style().styleApps()),
        settings.style().styleApps());
    std::printf("id=%s name=\"%s\" pid=%lld category=%s identities=%s title=\"%s\"\n", qPrintable(app->id),
                qPrintable(app->name), static_cast<long long>(app->pid), qPrintable(toWire(category)),
                qPrintable(app->identities.join(QLatin1Char(','))), qPrintable(title.value_or(QString())));
    std::fflush(stdout);
}

} // namespace

// Prints the current application at once, so there is output before any window changes. With
// --once it ends there and never enters the event loop.
int front(const QStringList& args)
{
    Workspace& workspace = Workspace::shared();
    const Settings& settings = Settings::shared();
    printFront(workspace, settings);
    if (args.contains(QStringLiteral("--once")))
        return 0;
    // The lambda captures by reference, which holds because exec() below keeps this function
    // running while signals arrive.
    QObject::connect(&workspace, &Workspace::frontApplicationChanged, &workspace,
                     [&] { printFront(workspace, settings); });
    return QCoreApplication::exec();
}

} // namespace vq::probe
