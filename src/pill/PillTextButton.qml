import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// A small text button of the pill's cards: a capsule with a short title, 11 points left and right
// and 4 above and below. Prominent, it is white on the brand colour (full while hovered, 0.9
// otherwise); plain, the ink on a wash of the ink (0.18 while hovered, 0.1 otherwise). The wash
// changes at once. The capsule is its hit area; the pointer shows the hand over it.
KitButton {
    id: control

    property bool prominent: false

    leftPadding: 11
    rightPadding: 11
    topPadding: 4
    bottomPadding: 4
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    containmentMask: CapsuleMask { target: control }
    contentItem: KitText {
        text: control.text
        size: 11
        weight: Font.DemiBold
        color: control.prominent ? Frame.onDark : Kit.faded(BrandPalette.ink, 0.85)
        horizontalAlignment: Text.AlignHCenter
        Accessible.ignored: true
    }
    background: Rectangle {
        objectName: "wash"
        radius: height / 2
        color: control.prominent ? Kit.faded(BrandPalette.primary, control.hovered ? 1 : 0.9)
                                 : Kit.faded(BrandPalette.ink, control.hovered ? 0.18 : 0.1)
    }
    LinkPointer {}
    Accessible.role: Accessible.Button
    Accessible.name: text
}
