import Voxquill
import QtQuick

// A warning strip: the warning symbol and `message`, shown as it is, wrapping, on a red wash as
// wide as it is given.
Rectangle {
    id: banner

    property string message
    readonly property color red: "#FF3B30"

    implicitWidth: line.implicitWidth + 24
    implicitHeight: line.implicitHeight + 20
    width: parent ? parent.width : implicitWidth
    radius: 8
    color: Qt.rgba(red.r, red.g, red.b, 0.09)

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
            color: banner.red
        }
        Text {
            objectName: "message"
            width: parent.width - 6 - warning.width
            text: banner.message
            textFormat: Text.PlainText
            font: Style.caption
            color: banner.red
            wrapMode: Text.Wrap
        }
    }
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
}
