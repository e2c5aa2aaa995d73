import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick

// A term's category on a tinted rounded chip: its title in the category's ink on its fill, or
// `text` in its place (larger, for sample chips). Selected, a border in the ink; unselected the
// border is still there, fully transparent, so both take the same room.
Rectangle {
    id: chip

    property color fill
    property color ink
    property string title
    property bool selected: false
    property string text

    readonly property bool custom: text.length > 0

    implicitWidth: label.implicitWidth + (custom ? 18 : 14)
    implicitHeight: label.implicitHeight + (custom ? 8 : 6)
    radius: 5
    color: fill
    border.width: 1.5
    border.color: Kit.faded(ink, selected ? 0.9 : 0)

    KitText {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        id: label
        anchors.centerIn: parent
        text: chip.custom ? chip.text : chip.title
        size: chip.custom ? 12.5 : 10.5
        weight: Font.Medium
        font.letterSpacing: 0.2
        maximumLineCount: 1
        color: chip.ink
    }
}
