import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick

// A pill of the category filter row: ink-filled while on, white with a faint border while off.
KitButton {
    id: chip

    property string title
    property bool on: false

    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 6
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: on

    background: Rectangle {
        radius: height / 2
        color: chip.on ? Frame.ink : Frame.surface
        border.width: 1
        border.color: chip.on ? Frame.ink : Kit.faded(Frame.ink, 0.1)
        FocusRing { visible: chip.visualFocus }
    }
    contentItem: KitText {
        id: label
        text: chip.title
        size: 11.5
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: chip.on ? Frame.onDark : Frame.text2
    }
}
