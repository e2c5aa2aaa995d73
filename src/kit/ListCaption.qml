import Voxquill.Kit
import QtQuick

// The small caption above a list, in capitals, with trailing controls.
Item {
    id: listCaption

    property string text
    default property alias trailing: trailingRow.data

    implicitHeight: Math.max(label.implicitHeight, trailingRow.implicitHeight) + 4 + 10

    CapsLabel {
        id: label
        y: 4
        caption: listCaption.text
        size: 11.5
    }
    Row {
        id: trailingRow
        anchors { right: parent.right; verticalCenter: label.verticalCenter }
        spacing: 8
    }
}
