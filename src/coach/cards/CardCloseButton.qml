import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// A card's close button: a cross on a faint circle, 24 points across.
KitButton {
    id: control

    implicitWidth: 24
    implicitHeight: 24
    hoverEnabled: true
    CardInk { id: cardInk }
    background: Rectangle {
        radius: 12
        color: Kit.faded(BrandPalette.ink, control.hovered ? 0.12 : 0.06)
    }
    contentItem: Symbol {
        name: "xmark"
        size: 11
        font.weight: Font.DemiBold
        color: cardInk.muted
    }
    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("pill.tip.dismiss.help")
}
