import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// One row of the pill's microphone menu: a tick when it is the microphone in use (its room kept
// when not, so the names line up), the kind's symbol and the name on one line, highlighted while
// the press is over it. The press of the microphone button picks it; a screen reader presses it.
T.AbstractButton {
    id: control

    property string name
    property string symbol
    property bool ticked: false
    property bool lit: false

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 10
    focusPolicy: Qt.NoFocus
    text: name

    background: Rectangle {
        radius: 6
        color: control.lit ? Kit.faded(BrandPalette.ink, 0.12) : "transparent"
    }
    contentItem: Item {
        Row {
            id: content
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Symbol {
                objectName: "tick"
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark"
                size: 9
                font.weight: Font.Bold
                color: BrandPalette.ink
                opacity: control.ticked ? 1 : 0
            }
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                width: 15
                height: 12
                name: control.symbol
                size: 11
                font.weight: Font.Medium
                color: Kit.faded(BrandPalette.ink, 0.55)
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.name
                size: 12
                color: BrandPalette.ink
                maximumLineCount: 1
            }
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: ticked
    Accessible.onPressAction: control.clicked()
}
