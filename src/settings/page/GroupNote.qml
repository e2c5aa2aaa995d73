import Voxquill.Kit
import Voxquill.SettingsPage
import QtQuick

// A muted note under a group of rows: `symbol` (when given) and `text`, which wraps and is never
// cut.
Item {
    id: note

    property string text
    property string symbol

    width: parent ? parent.width : implicitWidth
    implicitHeight: body.implicitHeight + 10

    Row {
        x: 4
        y: 10
        width: note.width - 8
        spacing: 6
        Symbol {
            id: icon
            visible: note.symbol.length > 0
            name: note.symbol
            size: 11
            color: Frame.muted
            y: 1
        }
        SettingsText {
            id: body
            objectName: "noteText"
            width: parent.width - (icon.visible ? icon.width + 6 : 0)
            text: note.text
            size: 12
            color: Frame.muted
        }
    }
}
