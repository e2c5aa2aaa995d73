import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// A pro tip's bubble: its symbol and title in the English accent, its lines, the words of a
// mixed-language tip, the button to the setting a tip with a card of its own asks for and, on the
// pill's card, the not-now and act buttons. Its words are static text for screen readers; each
// button is a named button they press.
Item {
    id: bubble

    required property ProTipBubble tip

    // Where the arrow under the bubble points, from its left edge: hosts that move the bubble
    // aside from its target shift it.
    property real arrowX: tip.arrowInset

    visible: tip.holdsTip
    implicitWidth: tip.bubbleWidth
    implicitHeight: stack.implicitHeight + 2 * padY + arrowHeight
    width: implicitWidth
    height: implicitHeight

    readonly property real padY: tip.title.length > 0 && tip.lines.length === 0 ? 10 : 16
    readonly property real arrowHeight: 8
    // The pill's card counts its dwell down in the layouts that carry buttons. A bubble keeping its
    // words once its tip went keeps its countdown too, draining on until the bubble is out of sight.
    property var dwell: ({ clocked: false, fraction: 0, seconds: 0, running: false })
    Binding on dwell {
        when: bubble.tip.shown
        restoreMode: Binding.RestoreNone
        value: {
            const clocked = bubble.tip.place === "card" && bubble.tip.actTitle.length > 0 && bubble.tip.cardState !== null
                            && bubble.tip.cardState.hasTipClock;
            return {
                clocked: clocked,
                fraction: clocked ? bubble.tip.cardState.tipClockFraction : 0,
                seconds: clocked ? bubble.tip.cardState.tipClockSeconds : 0,
                running: clocked && bubble.tip.cardState.tipClockRunning
            };
        }
    }
    readonly property bool clocked: dwell.clocked

    CardInk { id: cardInk }

    TipBubbleShape {
        objectName: "bubbleShape"
        anchors.fill: parent
        corner: 16
        arrowInset: bubble.arrowX
        arrowWidth: 16
        arrowHeight: bubble.arrowHeight
        fill: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        edge: Kit.faded(BrandPalette.primary, 0.12)
    }

    Column {
        id: stack
        x: 16
        y: bubble.padY
        width: bubble.width - 32
        spacing: 8

        // The title row; the card's layouts with buttons also show the dwell countdown.
        Item {
            width: stack.width
            height: Math.max(header.implicitHeight, ring.visible ? ring.height : 0)
            Row {
                id: header
                objectName: "protipHeader"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Symbol {
                    name: bubble.tip.symbol
                    size: 13
                    font.weight: Font.DemiBold
                    color: BrandPalette.inEnglish
                    anchors.verticalCenter: parent.verticalCenter
                }
                KitText {
                    objectName: "protipTitle"
                    text: bubble.tip.title
                    size: 14
                    weight: Font.DemiBold
                    color: BrandPalette.inEnglish
                    wrapMode: Text.Wrap
                    width: Math.min(implicitWidth, stack.width - 21 - (ring.visible ? ring.width + 8 : 0))
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            CountdownRing {
                id: ring
                objectName: "protipRing"
                visible: bubble.clocked
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                fraction: bubble.dwell.fraction
                secondsLeft: bubble.dwell.seconds
                running: bubble.dwell.running && bubble.visible
                tint: BrandPalette.inEnglish
            }
        }
        Flow {
            objectName: "protipWords"
            visible: bubble.tip.words.count > 0
            width: stack.width
            spacing: 6
            Repeater {
                model: bubble.tip.words
                delegate: Rectangle {
                    id: wordChip
                    required property string said
                    required property string english
                    width: chip.implicitWidth + 20
                    height: chip.implicitHeight + 8
                    radius: height / 2
                    color: Kit.faded(BrandPalette.ink, 0.06)
                    Row {
                        id: chip
                        anchors.centerIn: parent
                        KitText { text: wordChip.said + "  →  "; size: 14; color: cardInk.said }
                        KitText { text: wordChip.english; size: 14; color: BrandPalette.inEnglish }
                    }
                    Accessible.role: Accessible.StaticText
                    Accessible.name: wordChip.said + " → " + wordChip.english
                }
            }
        }
        Repeater {
            model: bubble.tip.lines
            delegate: Text {
                required property string modelData
                required property int index
                objectName: "protipLine"
                width: stack.width
                // Built from escaped runs: nothing in it is read as markup.
                textFormat: Text.StyledText
                text: modelData
                font: Kit.systemFont(14)
                color: cardInk.muted
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: bubble.tip.plainLines[index] ?? ""
            }
        }
        // A tip with a card of its own leads to the setting it asks for.
        Row {
            objectName: "protipDetailButtons"
            visible: bubble.tip.detailButtons.length > 0
            spacing: 8
            topPadding: 2
            Repeater {
                model: bubble.tip.detailButtons
                delegate: DetailButton {
                    required property int index
                    required property string modelData
                    objectName: "protipDetailButton" + index
                    title: modelData
                    prominent: index === 0
                    onClicked: bubble.tip.press(index)
                }
            }
        }
        Row {
            objectName: "protipButtons"
            visible: bubble.tip.actTitle.length > 0
            anchors.right: parent.right
            spacing: 8
            topPadding: 2
            PillTextButton {
                objectName: "protipNotNow"
                text: bubble.tip.notNowTitle
                onClicked: bubble.tip.notNow()
            }
            PillTextButton {
                objectName: "protipAct"
                text: bubble.tip.actTitle
                prominent: true
                onClicked: bubble.tip.act()
            }
        }
    }
}
