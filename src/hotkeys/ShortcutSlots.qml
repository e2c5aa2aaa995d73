import Voxquill.Kit
import Voxquill.Hotkeys
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// One gesture's shortcuts, each in a recorder with its remove button, then a way to add one: a
// recorder while the add field records, else the add button while the list has room.
Column {
    id: column

    required property ShortcutSlotsModel slots

    readonly property bool isAdding: slots.activeField === slots.addField

    spacing: 6

    Repeater {
        model: column.slots
        delegate: Row {
            id: row
            required property int index
            required property string label
            required property string field
            required property bool removable

            anchors.right: parent.right
            spacing: 6
            ShortcutRecorder {
                objectName: "shortcutRecorder"
                anchors.verticalCenter: parent.verticalCenter
                slots: column.slots
                field: row.field
                slot: row.index
                shortcutLabel: row.label
            }
            RemoveButton {
                objectName: "shortcutRemove"
                anchors.verticalCenter: parent.verticalCenter
                visible: row.removable
                onClicked: column.slots.remove(row.index)
            }
            // Keeps the recorder aligned where no remove button shows.
            Item {
                objectName: "shortcutRemoveSpace"
                visible: !row.removable
                width: 18
                height: 1
            }
        }
    }

    Row {
        anchors.right: parent.right
        spacing: 6
        visible: column.isAdding
        Loader {
            active: column.isAdding
            sourceComponent: ShortcutRecorder {
                objectName: "shortcutAddRecorder"
                slots: column.slots
                field: column.slots.addField
                Component.onCompleted: if (Window.active) forceActiveFocus()
            }
        }
        Item { width: 18; height: 1 }
    }

    T.AbstractButton {
        id: add
        objectName: "shortcutAdd"
        anchors.right: parent.right
        rightPadding: 24
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        visible: !column.isAdding && column.slots.canAdd
        focusPolicy: Qt.StrongFocus
        onClicked: column.slots.record(-1)
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        contentItem: Row {
            spacing: 4
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "plus"
                size: 11
                color: Frame.text3
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("shortcuts.add")
                size: 11
                color: Frame.text3
                Accessible.ignored: true
            }
        }
        background: Item {
            FocusRing { visible: add.visualFocus }
        }
        LinkPointer {}
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("shortcuts.add")
        Accessible.onPressAction: clicked()
    }

    component RemoveButton: T.AbstractButton {
        id: remove
        implicitWidth: 18
        implicitHeight: 18
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        contentItem: Symbol {
            name: "xmark.circle.fill"
            size: 13
            color: Frame.text3
        }
        background: Item {
            FocusRing { visible: remove.visualFocus }
        }
        LinkPointer {}
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("shortcuts.remove.help")
        Accessible.onPressAction: clicked()
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: qsTrId("shortcuts.remove.help")
    }
}
