import QtQuick
import Voxquill

// A round button at the end of the card's composer: the microphone, send or done. Prominent
// buttons sit on the accent; the microphone is a plain glyph in the card's muted ink.
KitButton {
    id: control

    property string symbol
    property bool prominent: false
    property string name

    implicitWidth: 24
    implicitHeight: 24
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    CardInk { id: cardInk }
    background: Rectangle {
        radius: width / 2
        color: control.prominent ? BrandPalette.primary
                                 : (control.hovered ? Kit.faded(BrandPalette.ink, 0.08) : "transparent")
    }
    contentItem: Symbol {
        name: control.symbol
        size: 12
        font.weight: Font.DemiBold
        color: control.prominent ? BrandPalette.page : cardInk.muted
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    Accessible.role: Accessible.Button
    Accessible.name: control.name
}
