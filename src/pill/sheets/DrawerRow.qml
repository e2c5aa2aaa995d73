import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// A row of the quick settings that opens its drawer in place: its title, the summary of what is
// set and a chevron that turns down while the drawer is open.
SheetRow {
    id: row

    required property string title
    required property string value
    required property bool open

    text: title
    Accessible.description: value
    Accessible.checkable: true
    Accessible.checked: open

    Row {
        width: row.width - 20
        spacing: 8
        KitText {
            id: titleText
            anchors.verticalCenter: parent.verticalCenter
            text: row.title
            size: 13
            color: BrandPalette.ink
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - titleText.width - chevron.width - 16
            horizontalAlignment: Text.AlignRight
            text: row.value
            size: 13
            color: Kit.faded(BrandPalette.ink, 0.6)
            elide: Text.ElideMiddle
            maximumLineCount: 1
        }
        Symbol {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 9
            font.weight: Font.DemiBold
            color: Kit.faded(BrandPalette.ink, 0.6)
            rotation: row.open ? 90 : 0
            Behavior on rotation { NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.InOutQuad } }
        }
    }
}
