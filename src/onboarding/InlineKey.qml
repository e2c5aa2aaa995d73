import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A key cap inside a sentence: the key's label in the system face at `size`, medium weight, on a
// white rounded cap with the chip line at its edge.
Rectangle {
    id: cap

    property string text
    property real size: 14

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: 6
    color: OB.white
    border.color: OB.chipLine
    border.width: 1

    KitText {
        id: label
        anchors.centerIn: parent
        text: cap.text
        size: cap.size
        weight: Font.Medium
        color: Frame.ink
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
