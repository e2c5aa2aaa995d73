import QtQuick
import QtQuick.Templates as T
import Voxquill

// A row of the quick settings that switches something on and off: its title and a small switch,
// the whole row (padding included) taking the click, highlighted like every sheet row. Screen
// readers see a check box named by the title. The row only asks (`clicked`); the value it shows
// comes from its owner.
T.CheckBox {
    id: control

    required property bool on

    checked: on
    // A click asks; the shown state follows the owner's value.
    nextCheckState: function() { return control.checkState }
    implicitHeight: content.implicitHeight + 12
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    indicator: null

    background: Rectangle {
        radius: 9
        color: Kit.faded(BrandPalette.primary, control.hovered ? 0.08 : 0)
    }
    contentItem: Item {
        implicitHeight: content.implicitHeight
        Row {
            id: content
            width: parent.width
            KitText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                size: 13
                color: BrandPalette.ink
                Accessible.ignored: true
            }
            Item {
                width: parent.width - title.width - knob.width
                height: 1
            }
            MiniSwitch {
                id: knob
                objectName: "miniSwitch"
                anchors.verticalCenter: parent.verticalCenter
                on: control.on
            }
        }
    }

    Accessible.name: text
    Accessible.onPressAction: control.clicked()
    Accessible.onToggleAction: control.clicked()
}
