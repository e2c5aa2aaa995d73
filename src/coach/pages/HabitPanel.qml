import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// A titled panel of a habit's page: the title, an optional aside beside it, and the panel's own
// children below, on a softly shadowed card. Panels stand 12 points apart.
Item {
    id: panel

    property string title
    property string aside
    default property alias content: body.data

    implicitHeight: card.height + 12

    Rectangle {
        x: 0
        y: 1
        width: card.width
        height: card.height
        radius: 10
        color: Frame.panelShadow
    }
    Rectangle {
        id: card
        width: panel.width
        height: stack.implicitHeight + 28
        radius: 10
        color: Frame.panelFill
        Column {
            id: stack
            x: 16
            y: 14
            width: card.width - 32
            Row {
                spacing: 8
                bottomPadding: 8
                KitText {
                    id: titleText
                    text: panel.title
                    size: 13
                    weight: Font.DemiBold
                    color: Frame.ink
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                KitText {
                    visible: panel.aside.length > 0
                    anchors.baseline: titleText.baseline
                    text: panel.aside
                    size: 12
                    color: Frame.habitCount
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Column {
                id: body
                width: parent.width
            }
        }
    }
}
