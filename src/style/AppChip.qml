import Voxquill.Kit
import Voxquill.Style
import QtQuick

// One application of a category: its tile and name on a capsule, and a remove button when the
// person added it (`removable`).
Rectangle {
    id: chip

    property string name
    property string appId
    property color tint: Frame.ownApp
    property bool removable: false
    signal removeRequested()

    implicitWidth: row.implicitWidth + 5 + 10
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: Kit.faded(Frame.surface, 0.85)
    border.color: Frame.chipLine
    border.width: 1

    HoverHandler { id: hover }

    Row {
        id: row
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        AppTile {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.name
            appId: chip.appId
            tint: chip.tint
            size: 16
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.name
            size: 12.5
            maximumLineCount: 1
        }
        KitButton {
            id: remove
            objectName: "removeApp"
            visible: chip.removable
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 12
            implicitHeight: 12
            opacity: hover.hovered || remove.visualFocus ? 1 : 0.35
            Accessible.role: Accessible.Button
            Accessible.name: Texts.format("style.removeApp %@", [chip.name])
            onClicked: chip.removeRequested()
            contentItem: Symbol {
                name: "xmark"
                size: 8
                font.weight: Font.Bold
                color: Frame.muted
            }
            background: FocusRing { visible: remove.visualFocus }
        }
    }
}
