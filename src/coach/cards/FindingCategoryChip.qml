import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// A finding's kind: its symbol and its name, in the kind's colour.
Row {
    id: chip

    property string kind
    property string label
    property string symbol
    property real iconSize: 14
    property real labelSize: 14

    spacing: 9
    CardInk { id: cardInk }
    Symbol {
        name: chip.symbol
        size: chip.iconSize
        color: cardInk.tone(chip.kind)
        anchors.verticalCenter: parent.verticalCenter
    }
    KitText {
        objectName: "chipLabel"
        text: chip.label
        size: chip.labelSize
        weight: Font.DemiBold
        color: cardInk.tone(chip.kind)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
