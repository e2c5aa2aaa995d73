import Voxquill
import QtQuick

// Stands in for the coach's card until it is built: the gap's kind, what was said and the English
// for it, the explanation, and the piece of the take around it, all as plain text.
Rectangle {
    id: card

    // kind, headline, before, after, explanation, isGap, target.
    property var tip: ({})
    property string context

    objectName: "gapCard"
    implicitHeight: column.implicitHeight + 28
    radius: 14
    color: OB.white
    border.color: OB.hairline
    border.width: 1

    Column {
        id: column
        x: 14
        y: 14
        width: card.width - 28
        spacing: 6
        Repeater {
            model: [
                { text: card.tip.kind || "", size: 11, ink: OB.study },
                { text: card.context, size: 13, ink: Frame.text3 },
                { text: (card.tip.before || "") + " \u2192 " + (card.tip.after || ""), size: 15, ink: Frame.ink },
                { text: card.tip.explanation || "", size: 13, ink: Frame.text2 }
            ]
            KitText {
                required property var modelData
                width: column.width
                visible: modelData.text.length > 0
                text: modelData.text
                size: modelData.size
                color: modelData.ink
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
