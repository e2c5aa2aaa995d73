import Voxquill.Kit
import QtQuick

// A text that acts as a button (the walkthrough's links): its words at `size` and `weight` in
// `color`, with the pointing hand; Space and Return press it from the keyboard.
KitButton {
    id: control

    property real size: 13
    property int weight: Font.Normal
    property color color: Frame.accent

    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight

    contentItem: KitText {
        text: control.text
        size: control.size
        weight: control.weight
        color: control.color
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    background: Item {
        FocusRing { visible: control.visualFocus; radius: 4 }
    }
    LinkPointer {}

    Accessible.role: Accessible.Button
    Accessible.name: text
}
