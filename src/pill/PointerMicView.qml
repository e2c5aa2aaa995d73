import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The microphone at the pointer: a 20-point disc with a microphone whose body fills with the
// level, red and struck through for a dead microphone, three bouncing dots while the take is
// written; it fades in and out with its mode. Decorative: the pill says the same to screen readers.
Item {
    id: root

    required property PointerMicModel model

    readonly property bool shown: model.mode !== "hidden"

    width: 28
    height: 28
    Accessible.ignored: true

    Item {
        anchors.fill: parent
        opacity: root.shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutQuad } }

        // The shadow: black at 35 %, a point below, 2 points soft.
        SoftShadow {
            x: 4
            y: 4
            width: 20
            height: 20
            radius: 10
            blur: 2
            offsetY: 1
            strength: 0.35
        }
        Rectangle {
            objectName: "disc"
            x: 4
            y: 4
            width: 20
            height: 20
            radius: 10
            color: root.model.disc
            border.width: 1
            border.color: Kit.faded(Frame.surface, 0.55)
        }
        MicGlyph {
            objectName: "glyph"
            visible: root.model.mode !== "writing"
            anchors.centerIn: parent
            width: 14
            height: 14
            level: root.model.mode === "live" ? root.model.level : 0
            fill: root.model.fill
            line: root.model.line
            slashed: root.model.mode === "dead"
        }
        WritingDots {
            objectName: "dots"
            anchors.centerIn: parent
            running: root.model.mode === "writing" && root.shown
            visible: running
        }
    }
}
