import Voxquill
import QtQuick

// Stands in for the notes view under a take until it is built: the notes as plain texts in a row.
Row {
    objectName: "takeLinesStandIn"

    property var lines: []

    spacing: 14
    Repeater {
        model: parent.lines
        KitText {
            required property string modelData
            text: modelData
            size: 13
            color: Frame.text3
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
