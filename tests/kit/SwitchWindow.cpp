// A window holding one kit switch, for the accessibility test: an application of its own that a
// screen reader's view (pyatspi) and the pointer (xdotool) reach from outside.
#include "core/Shared.h"
#include "core/Texts.h"
#include "kit/SystemFont.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VoxquillPlugin)

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    vq::SystemFont::start();
    vq::Texts::start();
    int code = 0;
    {
        QQmlApplicationEngine engine;
        engine.loadData(R"(import Voxquill
import QtQuick
import QtQuick.Window
Window {
    visible: true
    width: 240
    height: 100
    title: "Kit switch"
    color: Frame.panelFill
    Text { x: 20; y: 39; text: "Play sounds"; font: Frame.rowTitle; color: Frame.ink }
    FrameSwitch { x: 160; y: 39; text: "Play sounds" }
})");
        if (engine.rootObjects().isEmpty())
            return 1;
        code = app.exec();
    }
    vq::endSharedInstances();
    return code;
}
