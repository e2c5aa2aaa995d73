import Voxquill.Kit
import QtQuick

// A list box: rows on white in a rounded outline. Rows bring their own padding; dividers are
// ListHairlines placed by the caller.
Item {
    id: list

    default property alias rows: column.data

    implicitHeight: column.implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Frame.surface
        border.color: Frame.rowLine
        border.width: 1
    }
    Column {
        id: column
        width: list.width
        spacing: 0
    }
}
