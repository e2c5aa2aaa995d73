import QtQuick
import Voxquill

// How a card of the pill comes on screen: it grows from 0.94 of its size about its bottom centre
// while it fades in, each time it shows and each time a new take brings a card of its own.
Item {
    id: entry

    required property Item card
    // The take the card belongs to: a new one enters again.
    property int take: 0

    function enter() {
        if (card.visible)
            grow.restart();
    }
    onTakeChanged: enter()
    Connections {
        target: entry.card
        function onVisibleChanged() { entry.enter(); }
    }
    Component.onCompleted: card.transformOrigin = Item.Bottom

    ParallelAnimation {
        id: grow
        NumberAnimation {
            target: entry.card
            property: "opacity"
            from: 0
            to: 1
            duration: 300 * Motion.pace
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: entry.card
            property: "scale"
            from: 0.94
            to: 1
            duration: 300 * Motion.pace
            easing.type: Easing.OutCubic
        }
    }
}
