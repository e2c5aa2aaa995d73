// The floor of the resting figures: a bare Qt Quick window with a tray icon and nothing else, on
// the renderer the application chooses for this display (software where there is no graphics
// device, or where OpenGL draws on the processor). Prints "ready" once both show.
#include "platform/QuickGraphics.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QSystemTrayIcon>

#include <cstdio>

int main(int argc, char** argv)
{
    vq::QuickGraphics::prepareApplication();
    QApplication app(argc, argv);
    vq::QuickGraphics::applicationMade();
    vq::QuickGraphics::choose();
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nimport QtQuick.Window\n"
                    "Window { width: 320; height: 48; visible: true; color: \"#202020\" }");
    if (engine.rootObjects().isEmpty())
        return 1;
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::darkGray);
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
