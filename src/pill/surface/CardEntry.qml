import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// How a card of the pill comes and goes: it grows from 0.94 of its size about its bottom centre
// while it fades in, each time it shows and each time a new take brings a card of its own, and it
// leaves by fading out only. The card's opacity is this entry's: a card that keeps its words
// while it leaves is visible while its opacity is above 0; one that goes at once is visible only
// while shown.
Item {
    id: entry

    required property Item card
    // The card is to be on screen.
    required property bool shown
    // The take the card belongs to: a new one enters again.
    property int take: 0
    // A card made as it comes (on its first use) grows in as at every later showing; one made with
    // its holder while shown stands at once.
    property bool growsIn: false

    function enter() {
        fade.stop();
        grow.restart();
    }
    onShownChanged: {
        if (shown) {
            enter();
        } else {
            grow.stop();
            fade.restart();
        }
    }
    onTakeChanged: if (shown) enter()
    Component.onCompleted: {
        card.transformOrigin = Item.Bottom;
        card.opacity = shown && !growsIn ? 1 : 0;
        if (shown && growsIn)
            enter();
    }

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
    NumberAnimation {
        id: fade
        target: entry.card
        property: "opacity"
        to: 0
        duration: 200 * Motion.pace
        easing.type: Easing.OutQuad
    }
}
