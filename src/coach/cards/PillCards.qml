import QtQuick
import Voxquill.Kit
import Voxquill.Pill
import Voxquill.Coach

// The coach's card after a coached take, and the card of a translated take, at the bottom of the
// pill's view over the pill's place (the view's `cards`). Each card's view is made the first time
// its card shows and kept from then on.
Item {
    id: cards

    required property PillView view

    // A card is on screen, and where it stands in the view.
    readonly property bool shown: tipLoader.shown || translatedLoader.shown
    readonly property rect frame: tipLoader.shown ? Qt.rect(tipLoader.x, tipLoader.y, tipLoader.width, tipLoader.height)
                                : translatedLoader.shown ? Qt.rect(translatedLoader.x, translatedLoader.y, translatedLoader.width, translatedLoader.height)
                                : Qt.rect(0, 0, 0, 0)

    TipCard {
        id: tipCard
        cardState: cards.view.pill.card
    }
    KeptLoader {
        id: tipLoader
        shown: cards.view.pill.phase === "tip" && cards.view.pill.cardOnScreen
        x: Math.max(0, Math.min(cards.width - width, cards.view.laidOut.anchorX - width / 2))
        y: cards.height - 10 - height
        sourceComponent: TipCardView {
            id: tipView
            objectName: "tipCard"
            card: tipCard
            capsule: cards.view.pill.capsule
            // It keeps its words as it fades out.
            visible: opacity > 0
            enabled: tipLoader.shown
            CardEntry {
                card: tipView
                shown: tipLoader.shown
                take: cards.view.pill.take
                growsIn: cards.view.completed
            }
        }
    }
    TranslatedCard {
        id: translatedCard
        cardState: cards.view.pill.card
        spoken: cards.view.translate.sourceTag
    }
    KeptLoader {
        id: translatedLoader
        shown: cards.view.pill.phase === "translated" && cards.view.pill.cardOnScreen
        x: Math.max(0, Math.min(cards.width - width, cards.view.laidOut.anchorX - width / 2))
        y: cards.height - 10 - height
        sourceComponent: TranslatedCardView {
            id: translatedView
            objectName: "translatedCard"
            card: translatedCard
            // It keeps its words as it fades out.
            visible: opacity > 0
            enabled: translatedLoader.shown
            onCloseRequested: translatedCard.close()
            onHistoryRequested: translatedCard.seeInHistory()
            // Hovering the card engages it.
            HoverHandler {
                onHoveredChanged: if (hovered) translatedCard.engage()
            }
            CardEntry {
                card: translatedView
                shown: translatedLoader.shown
                take: cards.view.pill.take
                growsIn: cards.view.completed
            }
        }
    }
}
