import Voxquill.Kit
import QtQuick

// A pill-shaped choice; `clicked` is its action, and the caller sets `selected`.
KitButton {
    id: control

    property bool selected: false

    font: Frame.rowDetail
    leftPadding: 12
    rightPadding: 12
    topPadding: 6
    bottomPadding: 6
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    containmentMask: CapsuleMask { target: control }

    contentItem: KitText {
        text: control.text
        font: control.font
        color: control.selected ? Frame.onDark : Frame.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        objectName: "fill"
        radius: height / 2
        color: control.selected ? Frame.ink : Frame.surface
        border.color: control.selected ? Frame.ink : Frame.line
        border.width: 1
        FocusRing { visible: control.visualFocus }
    }
    LinkPointer {}

    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
}
