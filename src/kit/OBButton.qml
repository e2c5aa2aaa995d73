import Voxquill.Kit
import QtQuick

// The walkthrough's button: `kind` "dark", "white", "soft" or "light"; `wide` fills the width it
// is given, otherwise it is its title plus 18 on each side; `buttonHeight` is its fixed height.
// `leading` draws before the title (a symbol, a mark). The rounded shape is the hit area; Space
// and Return press it from the keyboard.
KitButton {
    id: control

    property string kind: "dark"
    property bool wide: false
    property real buttonHeight: 40
    property Component leading: null

    font: OB.buttonFont(wide)
    leftPadding: wide ? 0 : 18
    rightPadding: leftPadding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: buttonHeight

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Row {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8
            Loader {
                active: control.leading !== null
                visible: active
                sourceComponent: control.leading
                anchors.verticalCenter: parent.verticalCenter
            }
            KitText {
                objectName: "title"
                text: control.text
                font: control.font
                color: OB.buttonTextColor(control.kind, control.enabled)
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Rectangle {
        objectName: "fill"
        radius: 9
        color: OB.buttonFillColor(control.kind, control.enabled, control.pressed)
        border.color: OB.buttonLine(control.kind)
        border.width: 1
        FocusRing { visible: control.visualFocus }
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
}
