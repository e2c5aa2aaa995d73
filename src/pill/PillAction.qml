import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// A small round icon button of the pill's cards: a bold symbol in a 21-point disc, white on the
// brand colour when prominent, else the ink on a wash of the ink (0.22 while hovered, 0.13
// otherwise). Hovered, it grows to 1.08; colour and size ease over 0.12 s. The disc is its hit
// area, the pointer shows the hand over it, and `help` is its tooltip and its name.
KitButton {
    id: control

    property string symbol
    property bool prominent: false
    property string help

    implicitWidth: 21
    implicitHeight: 21
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    containmentMask: CapsuleMask { target: control }
    scale: hovered ? 1.08 : 1
    Behavior on scale {
        NumberAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutQuad }
    }
    background: Rectangle {
        objectName: "disc"
        radius: width / 2
        color: control.prominent ? BrandPalette.primary : Kit.faded(BrandPalette.ink, control.hovered ? 0.22 : 0.13)
        Behavior on color {
            ColorAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutQuad }
        }
    }
    contentItem: Symbol {
        name: control.symbol
        size: 10
        font.weight: Font.Bold
        color: control.prominent ? Frame.onDark : Kit.faded(BrandPalette.ink, 0.8)
    }
    LinkPointer {}
    T.ToolTip.visible: hovered && help.length > 0
    T.ToolTip.delay: 600
    T.ToolTip.text: help
    Accessible.role: Accessible.Button
    Accessible.name: help
}
