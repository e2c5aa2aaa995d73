import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The quick settings' microphone drawer: the system default first, then each microphone, the one
// in use ticked. A row chooses its microphone; the drawer stays open. The devices are listed
// afresh each time it comes on screen.
Column {
    id: drawer

    required property MicDrawerModel model

    leftPadding: 10
    bottomPadding: 4
    spacing: 0
    Component.onCompleted: model.refresh()

    Repeater {
        model: drawer.model
        delegate: SheetRow {
            id: row
            required property int index
            required property string title
            required property bool ticked
            objectName: "micRow" + index
            width: drawer.width - 10
            text: title
            selected: ticked
            Accessible.checkable: true
            Accessible.checked: ticked
            onClicked: drawer.model.choose(index)
            Row {
                width: row.width - 20
                spacing: 8
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    name: "checkmark"
                    size: 11
                    font.weight: Font.Bold
                    color: BrandPalette.primary
                    opacity: row.ticked ? 1 : 0
                }
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 20
                    text: row.title
                    size: 13
                    color: BrandPalette.ink
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                }
            }
        }
    }
}
