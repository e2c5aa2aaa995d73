import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick

// A small tool chip of a row or of the learned toast: white with a faint ink border, or clear
// with a faint white border on the dark toast (`onDark`); drawn at 75 % while pressed.
KitButton {
    id: tool

    property bool onDark: false
    // What follows the title inside the chip (the category menu's chevron).
    property string trailingSymbol

    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    opacity: pressed ? 0.75 : 1
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: 6
        color: tool.onDark ? "transparent" : Frame.surface
        border.width: 1
        border.color: tool.onDark ? Kit.faded(Frame.surface, 0.25) : Kit.faded(Frame.ink, 0.12)
        FocusRing { visible: tool.visualFocus }
    }
    contentItem: Row {
        id: content
        spacing: 3
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: tool.text
            size: 11
            weight: Font.Medium
            color: tool.onDark ? Frame.toastText : Frame.ink
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: tool.trailingSymbol.length > 0
            name: tool.trailingSymbol.length > 0 ? tool.trailingSymbol : "chevron.down"
            size: 7
            font.weight: Font.Bold
            color: tool.onDark ? Frame.toastText : Frame.ink
        }
    }
}
