import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// A row of the quick settings that switches something on and off: its title and a small switch,
// the whole row (padding included) taking the click, highlighted like every sheet row. Screen
// readers see a check box named by the title. The row only asks (`clicked`); the value it shows
// comes from its owner. It is a plain item, not a checkable control: such a control made while
// a screen reader listens keeps a piece of the QML engine's bookkeeping past its own end.
Item {
    id: control

    required property bool on
    property string text

    signal clicked()

    implicitHeight: content.implicitHeight + 12

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: Kit.faded(BrandPalette.primary, pointer.hovered ? 0.08 : 0)
    }
    HoverHandler { id: pointer }
    TapHandler { onTapped: control.clicked() }

    Row {
        id: content
        x: 10
        y: 6
        width: parent.width - 20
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

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: control.on
    Accessible.onPressAction: control.clicked()
    Accessible.onToggleAction: control.clicked()
}
