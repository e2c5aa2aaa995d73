import QtQuick
import Voxquill

// A small text button of a card that follows the desktop's scheme: `prominent` fills it with the
// primary colour, else a faint wash of the ink.
KitButton {
    id: control

    property bool prominent: false

    leftPadding: 12
    rightPadding: 12
    topPadding: 5
    bottomPadding: 5
    hoverEnabled: true
    contentItem: KitText {
        text: control.text
        size: 12
        weight: Font.DemiBold
        color: control.prominent ? BrandPalette.page : BrandPalette.ink
        horizontalAlignment: Text.AlignHCenter
    }
    background: Rectangle {
        radius: height / 2
        color: control.prominent ? BrandPalette.primary
                                 : Kit.faded(BrandPalette.ink, control.hovered ? 0.12 : 0.08)
    }
    Accessible.role: Accessible.Button
    Accessible.name: text
}
