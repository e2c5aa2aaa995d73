import Voxquill
import QtQuick
import QtQuick.Templates as T

// A plain text button of the history list's caption ("Cancel", "Delete").
T.AbstractButton {
    id: control

    property color ink: Frame.text3

    focusPolicy: Qt.StrongFocus
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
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
