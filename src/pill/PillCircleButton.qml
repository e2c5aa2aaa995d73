import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// A round 34-point control of the pill (the satellites and the capsule's end caps): a symbol on
// the floating surface, named for screen readers and pressed by them like a click.
T.AbstractButton {
    id: control

    property string symbol
    property bool onGlass: true

    implicitWidth: 34
    implicitHeight: 34
    focusPolicy: Qt.NoFocus
    hoverEnabled: true

    background: Rectangle {
        radius: width / 2
        color: control.onGlass ? BrandPalette.valueIn("pillButtonGlass", BrandPalette.dark) : "transparent"
        border.width: control.onGlass ? 1 : 0
        border.color: Kit.faded(BrandPalette.primary, 0.12)
    }
    contentItem: Symbol {
        name: control.symbol
        size: 13
        color: Kit.faded(BrandPalette.primary, control.pressed ? 0.5 : 0.8)
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.clicked()
}
