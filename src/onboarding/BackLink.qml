import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The walkthrough's "back": an arrow and the word; whoever places it moves the walkthrough back.
KitButton {
    id: control

    property color color: Frame.ink

    objectName: "backLink"
    text: qsTrId("common.back")
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight

    contentItem: Row {
        spacing: 5
        Symbol {
            name: "arrow.left"
            size: 11
            font.weight: Font.Medium
            color: control.color
            anchors.verticalCenter: parent.verticalCenter
        }
        KitText {
            text: control.text
            size: 14
            color: control.color
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Item {
        FocusRing { visible: control.visualFocus; radius: 4 }
    }
    LinkPointer {}

    Accessible.role: Accessible.Button
    Accessible.name: text
}
