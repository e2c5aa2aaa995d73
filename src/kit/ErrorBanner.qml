import Voxquill.Kit
import QtQuick

// A warning strip: the warning symbol and `message`, shown as it is, wrapping, on a red wash as
// wide as it is given.
Rectangle {
    id: banner

    property string message

    implicitWidth: line.implicitWidth + 24
    implicitHeight: line.implicitHeight + 20
    width: parent ? parent.width : implicitWidth
    radius: 8
    color: Kit.faded(Frame.alert, 0.09)

    Row {
        id: line
        x: 12
        y: 10
        width: banner.width - 24
        spacing: 6
        Symbol {
            id: warning
            name: "exclamationmark.triangle.fill"
            size: 11
            color: Frame.alert
        }
        KitText {
            objectName: "message"
            width: parent.width - 6 - warning.width
            text: banner.message
            font: Style.caption
            color: Frame.alert
            wrapMode: Text.Wrap
        }
    }
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
}
