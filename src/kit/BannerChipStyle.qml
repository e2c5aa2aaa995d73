import QtQuick
import Voxquill.Kit

// A chip button placed in a page banner: ink-filled with white text when `solid`, else a
// translucent white with a faint ink border; drawn at 85 % while pressed.
KitButton {
    id: chip

    property bool solid: false

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 14
    opacity: pressed ? 0.85 : 1
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: 7
        color: chip.solid ? Frame.ink : Kit.faded(Frame.surface, 0.7)
        border.width: 1
        border.color: chip.solid ? Frame.ink : Kit.faded(Frame.ink, 0.1)
        FocusRing { visible: chip.visualFocus }
    }
    contentItem: KitText {
        id: label
        text: chip.text
        size: 13
        weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: chip.solid ? Frame.onDark : Frame.ink
    }
}
