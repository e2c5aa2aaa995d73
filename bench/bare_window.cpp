// The floor of the resting figures: a bare Qt Quick window with a tray icon and nothing else, on
// the renderer Qt picks for this display, as the application would. Prints "ready" once both show.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QSystemTrayIcon>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
