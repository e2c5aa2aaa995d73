import Voxquill.Kit
import QtQuick

// The label of one key or key combination on a white cap.
Rectangle {
    property string text

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: 4
    color: Frame.surface
    border.color: Frame.line
    border.width: 1

    KitText {
        id: label
        anchors.centerIn: parent
        text: parent.text
        size: 11.5
        weight: Font.Medium
        color: Frame.ink
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
