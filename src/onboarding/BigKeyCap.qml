import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The dictate key drawn large: a two-word label ("Right Ctrl") as a small lower-case word over
// the key's name, any other label on one line; green with an accent edge, one point lower and
// without its shadow while `lit` (the key is held). Screen readers read it pressed while lit.
Item {
    id: cap

    property string label: ""
    property bool lit: false
    property bool flat: false

    readonly property var parts: {
        const at = label.indexOf(" ")
        const pieces = at < 0 ? [label] : [label.slice(0, at), label.slice(at + 1)]
        return pieces.filter(p => p.length > 0)
    }

    implicitWidth: Math.max(68, lines.implicitWidth + 20)
    implicitHeight: Math.max(52, lines.implicitHeight + 12) + 2

    Rectangle {
        objectName: "keyCapShadow"
        width: parent.width
        height: parent.height - 2
        y: 2
        radius: 9
        color: Kit.faded(Frame.shadow, 0.08)
        visible: !cap.lit
    }
    Rectangle {
        objectName: "keyCapFace"
        width: parent.width
        height: parent.height - 2
        y: cap.lit ? 1 : 0
        radius: 9
        color: cap.lit ? OB.greenTint : OB.white
        border.color: cap.lit ? Frame.accent : OB.chipLine
        border.width: cap.lit ? 2 : 1
        Behavior on y {
            enabled: !cap.flat
            NumberAnimation { duration: 80 * Motion.pace; easing.type: Easing.OutQuad }
        }
        Column {
            id: lines
            anchors.centerIn: parent
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: cap.parts.length === 2
                text: cap.parts.length === 2 ? cap.parts[0].toLowerCase() : ""
                size: 12
                color: Frame.text3
            }
            KitText {
                objectName: "keyName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: cap.parts.length === 2 ? cap.parts[1] : cap.label
                size: cap.parts.length === 2 ? 18 : 15
                weight: Font.Medium
            }
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.pressed: lit
}
