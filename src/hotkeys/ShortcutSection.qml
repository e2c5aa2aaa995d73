import Voxquill.Kit
import Voxquill.Hotkeys
import QtQuick

// The settings' shortcut section in its least form: one row per gesture, its title on the
// leading side and its slots on the trailing side, with the sentence of a refused shortcut below.
Column {
    id: section

    required property ShortcutSectionModel gestures

    spacing: 0

    Repeater {
        id: rows
        model: section.gestures
        delegate: Column {
            id: gesture
            required property int index
            required property string title
            required property ShortcutSlotsModel slots

            width: section.width
            spacing: 4
            Item {
                width: parent.width
                height: Math.max(name.implicitHeight, slotsView.implicitHeight) + 20
                KitText {
                    id: name
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    text: gesture.title
                    font: Frame.rowTitle
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                ShortcutSlots {
                    id: slotsView
                    objectName: "shortcutSlots"
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    slots: gesture.slots
                }
            }
            KitText {
                objectName: "shortcutConflict"
                visible: text.length > 0
                anchors { right: parent.right; rightMargin: 16 }
                width: parent.width - 32
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                text: gesture.slots.conflict
                size: 11.5
                color: Frame.danger
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ListHairline {
                visible: gesture.index < rows.count - 1
                width: parent.width
                inset: 16
            }
        }
    }
}
