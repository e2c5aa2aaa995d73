import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The walkthrough's white card: its `content` in a column padded 20, on a rounded card with a
// hairline edge and a soft shadow.
Item {
    id: card

    default property alias content: column.data
    readonly property real innerWidth: width - 40

    implicitHeight: column.implicitHeight + 40

    SoftShadow {
        anchors.fill: parent
        radius: 14
        blur: 18
        offsetY: 10
        strength: 0.07
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: OB.white
        border.color: OB.hairline
        border.width: 1
    }
    Column {
        id: column
        x: 20
        y: 20
        width: card.innerWidth
        spacing: 0
    }
}
