import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// One header line of the drawn mail: a hairline above a 30-high row of `label` and what follows
// it.
Column {
    id: line

    property string label
    default property alias content: after.data

    width: parent ? parent.width : 0

    Rectangle {
        width: line.width
        height: 1
        color: OB.hairline
    }
    Row {
        x: 14
        height: 30
        spacing: 8
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: line.label
            size: 12.5
            color: Frame.faint
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            id: after
            height: parent.height
            spacing: 8
        }
    }
}
