import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// A card of the overview's last rows that opens what it names: its whole rectangle is the button.
// `plain` draws it on white with a hairline, otherwise on the figures' fill.
KitButton {
    id: card

    property bool plain: true
    property string caption
    property string title
    property string line
    property real titleSize: 16
    property bool accentCaption: false

    leftPadding: 18
    rightPadding: 18
    topPadding: 16
    bottomPadding: 16
    Accessible.role: Accessible.Button
    Accessible.name: title

    background: Rectangle {
        radius: 12
        color: card.plain ? Frame.surface : Frame.statFill
        border.width: card.plain ? 1 : 0
        border.color: Frame.rowLine
    }
    contentItem: Column {
        spacing: 0
        CapsLabel {
            caption: card.caption
            color: card.accentCaption ? Frame.accent : Frame.muted
        }
        KitText {
            width: parent.width
            topPadding: 6
            text: card.title
            size: card.titleSize
            weight: Font.DemiBold
            wrapMode: Text.WordWrap
        }
        KitText {
            width: parent.width
            topPadding: 8
            text: card.line
            size: 12.5
            color: Frame.muted
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    LinkPointer {}
}
