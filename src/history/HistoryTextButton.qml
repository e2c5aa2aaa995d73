import Voxquill.Kit
import Voxquill.History
import QtQuick

// A plain text button of the history list's caption ("Cancel", "Delete").
KitButton {
    id: control

    property color ink: Frame.text3

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    contentItem: KitText {
        id: label
        text: control.text
        size: 12
        color: control.ink
    }
    background: Item {
        FocusRing { visible: control.visualFocus }
    }
    LinkPointer {}
    Accessible.role: Accessible.Button
    Accessible.name: text
}
