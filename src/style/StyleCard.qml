import Voxquill.Kit
import Voxquill.Style
import QtQuick

// A selectable writing-style card: the title in the serif face, a detail, the sample in its
// bubble at the bottom and the avatar under it. Chosen, it is outlined in the accent with a halo.
KitButton {
    id: card

    property string cardTitle
    property string cardDetail
    // The sample: plain text, or (sampleIsRich) escaped rich text with its marks.
    property string sample
    property bool sampleIsRich: false
    property bool italic: false
    property bool chosen: false
    property string avatar
    property real minHeight: 250

    hoverEnabled: true
    padding: 16
    implicitWidth: 200
    implicitHeight: Math.max(minHeight, top.implicitHeight + 16 + bottom.implicitHeight + 32)

    Accessible.role: Accessible.Button
    Accessible.name: cardTitle
    Accessible.description: cardDetail
    Accessible.selected: chosen
    Accessible.selectable: true

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: 15
            color: card.chosen ? Kit.faded(Frame.accent, 0.12) : "transparent"
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Frame.surface
            border.color: card.chosen ? Frame.accent : card.hovered ? Frame.line : Frame.rowLine
            border.width: card.chosen ? 2 : 1
            FocusRing { visible: card.visualFocus }
        }
    }
    contentItem: Item {
        Column {
            id: top
            width: parent.width
            KitText {
                width: parent.width
                text: card.cardTitle
                serif: true
                size: 25
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 18
            }
            KitText {
                width: parent.width
                topPadding: 4
                text: card.cardDetail
                size: 13
                color: Frame.muted
                wrapMode: Text.WordWrap
            }
        }
        Column {
            id: bottom
            width: parent.width
            anchors.bottom: parent.bottom
            spacing: 10
            Rectangle {
                width: parent.width
                height: bubbleText.implicitHeight + 24
                radius: 10
                color: Frame.bubbleFill
                KitText {
                    id: bubbleText
                    objectName: "bubble"
                    x: 12
                    y: 12
                    width: parent.width - 24
                    text: card.sample
                    textFormat: card.sampleIsRich ? Text.RichText : Text.PlainText
                    size: 12.5
                    font.italic: card.italic
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(size * 1.2 + 3)
                    wrapMode: Text.WordWrap
                }
            }
            Item {
                visible: card.avatar.length > 0
                width: parent.width
                height: visible ? 34 : 0
                Rectangle {
                    anchors.right: parent.right
                    width: 34
                    height: 34
                    radius: 17
                    color: card.chosen ? Frame.accent : Frame.chartFill
                    KitText {
                        anchors.centerIn: parent
                        text: card.avatar
                        size: 13
                        weight: Font.DemiBold
                        color: card.chosen ? Frame.onDark : Frame.accentText
                    }
                }
            }
        }
    }
    LinkPointer {}
}
