import QtQuick
import Voxquill.Kit
import Voxquill.Pill
import Voxquill.Coach

// The card of a translated take: a title row (when it can be closed), the English words already
// said, what was said, what was typed for it, what to try next time, and the copy button and
// history link. On the pill it stands on its own surface, 472 wide; in the suggestions card it
// takes its host's width. The person's texts are plain text.
Item {
    id: view

    required property TranslatedCard card
    property bool surfaced: true
    property bool closable: true
    property bool showsHistory: true
    // The pill's card state, whose dwell countdown the title row shows; none: no countdown.
    readonly property CardState cardState: card.cardState
    readonly property bool clocked: cardState !== null && cardState.hasTipClock
    signal closeRequested()
    signal historyRequested()

    readonly property var metrics: card.metrics
    readonly property real pad: surfaced ? 18 : 0

    implicitWidth: surfaced ? 472 : 300
    implicitHeight: content.implicitHeight + (surfaced ? 32 : 0)
    width: implicitWidth
    height: implicitHeight

    CardInk { id: cardInk }
    Accessible.role: Accessible.Grouping
    Accessible.name: card.title

    Rectangle {
        anchors.fill: parent
        visible: view.surfaced
        radius: 20
        color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        border.width: 1
        border.color: Kit.faded(BrandPalette.ink, 0.12)
    }

    Column {
        id: content
        x: view.pad
        y: view.surfaced ? 16 : 0
        width: view.width - 2 * view.pad
        spacing: view.metrics.innerSpacing

        Item {
            objectName: "titleRow"
            visible: view.closable
            width: parent.width
            height: Math.max(title.implicitHeight, close.implicitHeight)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 9
                Symbol { name: "translate"; size: view.metrics.chipIcon; font.weight: Font.DemiBold
                         color: BrandPalette.inEnglish; anchors.verticalCenter: parent.verticalCenter }
                KitText {
                    id: title
                    text: view.card.title
                    size: view.metrics.chipLabel
                    weight: Font.DemiBold
                    color: BrandPalette.inEnglish
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            CountdownRing {
                objectName: "titleRing"
                visible: view.clocked
                anchors.right: close.left
                anchors.rightMargin: 2 + 9
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                fraction: view.clocked ? view.cardState.tipClockFraction : 0
                secondsLeft: view.clocked ? view.cardState.tipClockSeconds : 0
                running: view.clocked && view.cardState.tipClockRunning
                tint: BrandPalette.inEnglish
            }
            CardCloseButton {
                id: close
                objectName: "close"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onClicked: view.closeRequested()
            }
        }

        ProgressLineView {
            objectName: "progressLine"
            visible: view.card.progress.length > 0
            width: parent.width
            text: view.card.progress
            quote: view.metrics.quote
        }

        Repeater {
            model: [
                { key: "translate.card.said", text: view.card.said, ink: cardInk.said, name: "said" },
                { key: "translate.card.typed", text: view.card.typed, ink: BrandPalette.ink, name: "typed" }
            ]
            delegate: Column {
                required property var modelData
                width: content.width
                spacing: 4
                KitText {
                    text: Kit.caps(qsTrId(parent.modelData.key))
                    size: view.metrics.labelTitle
                    weight: Font.DemiBold
                    color: cardInk.said
                }
                TextEdit {
                    objectName: parent.modelData.name
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    text: parent.modelData.text
                    font: Kit.systemFont(view.metrics.quote)
                    color: parent.modelData.ink
                    wrapMode: TextEdit.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        Column {
            objectName: "tryNext"
            visible: view.card.tryNextSaid.length > 0 || view.card.tryNextEnglish.length > 0
            width: parent.width
            spacing: 4
            KitText {
                text: Kit.caps(qsTrId("translate.card.tryNext"))
                size: view.metrics.labelTitle
                weight: Font.DemiBold
                color: cardInk.said
            }
            Flow {
                width: parent.width
                KitText { text: view.card.tryNextSaid + "  \u2192  "; size: view.metrics.quote; color: cardInk.said }
                KitText { text: view.card.tryNextEnglish; size: view.metrics.quote; color: BrandPalette.inEnglish }
            }
        }

        Row {
            spacing: 16
            topPadding: 2
            CardLinkButton {
                objectName: "copySaid"
                text: view.card.copied ? qsTrId("translate.card.copied") : qsTrId("translate.card.copySaid")
                symbol: view.card.copied ? "checkmark" : "doc.on.doc"
                size: view.metrics.alsoRow
                onClicked: view.card.copySaid()
            }
            CardLinkButton {
                objectName: "seeInHistory"
                visible: view.showsHistory
                text: qsTrId("translate.card.seeInHistory")
                size: view.metrics.alsoRow
                onClicked: view.historyRequested()
            }
        }
    }
}
