import Voxquill.Kit
import QtQuick

// A framed card: `title`, an optional `subtitle`, and the card's own children 10 points below.
Rectangle {
    id: card

    property string title
    property string subtitle
    default property alias content: body.data

    implicitWidth: 280
    implicitHeight: lines.implicitHeight + 32
    radius: 12
    color: Frame.surface
    border.color: Frame.rowLine
    border.width: 1

    Column {
        id: lines
        x: 18
        y: 16
        width: card.width - 36
        spacing: 0
        KitText {
            width: parent.width
            text: card.title
            size: 15
            weight: Font.DemiBold
            color: Frame.ink
        }
        KitText {
            visible: card.subtitle.length > 0
            topPadding: 2
            width: parent.width
            text: card.subtitle
            size: 12.5
            color: Frame.muted
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width
            height: body.childrenRect.height + 10
            Item {
                id: body
                objectName: "content"
                y: 10
                width: parent.width
                height: childrenRect.height
            }
        }
    }
    Accessible.role: Accessible.Grouping
    Accessible.name: title
}
