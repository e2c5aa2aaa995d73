// A window holding a kit switch and the kit's buttons, for the accessibility tests: an application
// of its own that a screen reader's view (pyatspi) and the pointer (xdotool) reach from outside.
// Every control notes its presses in the line that reads "Pressed:", which the reader reads back.
#include "app/QmlPlugins.h"
#include "core/Shared.h"
#include "core/Texts.h"
#include "kit/SystemFont.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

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
    id: root
    property string pressed: ""
    visible: true
    width: 240
    height: 220
    title: "Kit switch"
    color: Frame.panelFill
    Text { x: 20; y: 39; text: "Play sounds"; font: Frame.rowTitle; color: Frame.ink }
    FrameSwitch { x: 160; y: 39; text: "Play sounds"; onClicked: root.pressed += "switch " }
    FrameButton { x: 20; y: 100; text: "Save"; onClicked: root.pressed += "save " }
    FrameButton { x: 100; y: 100; text: "Unavailable"; enabled: false; onClicked: root.pressed += "unavailable " }
    ModalCloseButton { x: 200; y: 100; onClicked: root.pressed += "close " }
    SegmentChip { x: 20; y: 140; text: "Weekly"; onClicked: root.pressed += "chip " }
    Text {
        x: 20; y: 190; text: "Pressed: " + root.pressed; color: Frame.ink
        Accessible.role: Accessible.StaticText; Accessible.name: text
    }
})");
        if (engine.rootObjects().isEmpty())
            return 1;
        code = app.exec();
    }
    vq::endSharedInstances();
    return code;
}
