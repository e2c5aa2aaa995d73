import Voxquill.Kit
import QtQuick

// The kit's button: `kind` "dark", "soft" or "danger", `compact` for the smaller size. The whole
// rounded shape is the hit area; Space and Return press it from the keyboard.
KitButton {
    id: control

    property string kind: "dark"
    property bool compact: false

    font: Kit.buttonFont(compact)
    leftPadding: Kit.buttonPaddingX(compact)
    rightPadding: Kit.buttonPaddingX(compact)
    topPadding: Kit.buttonPaddingY(compact)
    bottomPadding: Kit.buttonPaddingY(compact)
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    contentItem: KitText {
        text: control.text
        font: control.font
        color: Kit.buttonTextColor(control.kind, BrandPalette.dark)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        objectName: "fill"
        radius: 8
        color: Kit.buttonFillColor(control.kind, control.pressed, BrandPalette.dark)
        FocusRing { visible: control.visualFocus }
    }
    LinkPointer {}

    Accessible.role: Accessible.Button
    Accessible.name: text
}
