import Voxquill.Kit
import QtQuick

// A one-point line between settings rows, as wide as it is given.
Rectangle {
    implicitHeight: 1
    height: 1
    width: parent ? parent.width : 0
    color: Frame.rowLine
    Accessible.ignored: true
}
