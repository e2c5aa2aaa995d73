import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// A card's link: its words and a symbol after them, in the muted ink; the pointing hand over it.
// Named by its words for screen readers.
KitButton {
    id: control

    property string symbol: "arrow.up.right"
    property real size: 14

    CardInk { id: cardInk }
    contentItem: Row {
        spacing: 4
        KitText {
            text: control.text
            size: control.size
            weight: Font.Medium
            color: cardInk.muted
        }
        Symbol {
            name: control.symbol
            size: control.size - 3
            font.weight: Font.Bold
            color: cardInk.muted
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    LinkPointer {}
    Accessible.role: Accessible.Button
    Accessible.name: text
}
