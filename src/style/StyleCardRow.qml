import Voxquill.Kit
import Voxquill.Style
import QtQuick

// Cards side by side, sharing the width and all as tall as the tallest (never below
// `minHeight`). Clicking one emits `picked` with its key.
Item {
    id: row

    property StyleCardModel cards
    property real spacing: 14
    property real minHeight: 250
    property string avatar
    property bool italic: false
    // Cards that take focus only from Tab, so Return stays with the sheet around them.
    property bool tabFocusOnly: false
    signal picked(string key)

    readonly property int count: cards ? cards.count : 0
    readonly property real cardWidth: count > 0 ? (width - spacing * (count - 1)) / count : 0
    // The tallest card's height, measured again whenever a card comes, goes or changes its height:
    // a binding over `itemAt` would keep reading the cards of a model the row no longer shows when
    // a new model brings as many cards as the old one.
    property real tallest: 0
    function measure() {
        let h = 0
        for (let i = 0; i < repeater.count; ++i) {
            const card = repeater.itemAt(i)
            if (card)
                h = Math.max(h, card.implicitHeight)
        }
        tallest = h
    }

    implicitHeight: Math.max(minHeight, tallest)

    Repeater {
        id: repeater
        model: row.cards
        onItemAdded: row.measure()
        onItemRemoved: Qt.callLater(row.measure)
        delegate: StyleCard {
            required property int index
            required property string key
            required property string title
            required property string detail
            required property string example
            required property bool hasMarks
            required property bool selected

            objectName: "styleCard_" + key
            x: index * (row.cardWidth + row.spacing)
            width: row.cardWidth
            height: row.implicitHeight
            cardTitle: title
            cardDetail: detail
            sample: hasMarks ? row.cards.bubbleText(index, hovered) : example
            sampleIsRich: hasMarks
            italic: row.italic
            chosen: selected
            avatar: row.avatar
            minHeight: row.minHeight
            focusPolicy: row.tabFocusOnly ? Qt.TabFocus : Qt.StrongFocus
            onClicked: row.picked(key)
            onImplicitHeightChanged: row.measure()
        }
    }
}
