import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// One line of the drawn calendar's details: the label in a 44-wide column, then the value, in ink
// and medium weight when `strong`.
Row {
    id: row

    property string label
    property string value
    property bool strong: false

    spacing: 8
    KitText {
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        text: row.label
        size: 12
        color: Frame.faint
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    KitText {
        objectName: "value"
        anchors.verticalCenter: parent.verticalCenter
        text: row.value
        size: 12.5
        weight: row.strong ? Font.Medium : Font.Normal
        color: row.strong ? Frame.ink : Frame.faint
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
