import QtQuick
import Voxquill.Kit
import Voxquill.Window

// The fill behind a sidebar row: stronger while it is selected, faint while the pointer is on it.
Rectangle {
    property bool selected: false
    property bool hovering: false

    radius: 7
    color: selected ? Frame.navSelected : hovering ? Frame.navHover : "transparent"
}
