import Voxquill.Kit
import QtQuick
import QtQuick.Controls

// A drop-down: `options` in menu order, `selection` the chosen one, `titleOf(option)` its title,
// `width` fixed by the caller. Choosing an item writes `selection`; the current one is ticked.
KitButton {
    id: control

    property var options: []
    property var selection
    property var titleOf: (option) => String(option)

    implicitWidth: 180
    implicitHeight: label.implicitHeight + 16
    onClicked: menu.open()
    Keys.onDownPressed: menu.open()

    contentItem: Item {}
    background: Rectangle {
        radius: 8
        color: Frame.surface
        border.color: Frame.line
        border.width: 1
        FocusRing { visible: control.visualFocus }

        KitText {
            id: label
            objectName: "title"
            x: 11
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 22 - 6 - chevron.width - 4
            text: control.titleOf(control.selection)
            font: Frame.rowDetail
            color: Frame.ink
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Symbol {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 11
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            size: 9
            color: Frame.muted
        }
    }
    LinkPointer {}

    Menu {
        id: menu
        y: control.height + 4
        Repeater {
            model: control.options
            MenuItem {
                objectName: "item"
                text: control.titleOf(modelData)
                checkable: true
                checked: modelData === control.selection
                onTriggered: control.selection = modelData
            }
        }
    }

    Accessible.role: Accessible.ComboBox
    Accessible.name: label.text
}
