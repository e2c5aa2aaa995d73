import Voxquill.Kit
import QtQuick

// The divider between rows of a list, `inset` in from the leading side.
Item {
    property real inset: 0

    implicitHeight: 1
    Rectangle {
        x: parent.inset
        width: Math.max(0, parent.width - parent.inset)
        height: 1
        color: Frame.hairline
    }
}
