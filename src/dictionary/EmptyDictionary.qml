import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick

// The card of a dictionary without a single term: what the dictionary is for, three sample chips
// and the button that opens the add box.
Rectangle {
    id: card

    required property DictionaryPageModel page
    signal add()

    implicitHeight: column.implicitHeight + 40
    radius: 12
    color: Frame.surface
    border.width: 1
    border.color: Frame.rowLine

    Column {
        id: column
        x: 22
        y: 20
        width: card.width - 44
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            bottomPadding: 4
            text: qsTrId("dictionary.empty.title")
            size: 15
            weight: Font.DemiBold
            color: Frame.ink
        }
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            bottomPadding: 12
            text: qsTrId("dictionary.empty.body")
            size: 13
            wrapMode: Text.WordWrap
            color: Frame.text3
        }
        Item {
            width: samples.implicitWidth
            height: samples.implicitHeight + 18
            Row {
                id: samples
                spacing: 6
                Repeater {
                    model: card.page.sampleChips()
                    delegate: CategoryChip {
                        required property var modelData
                        fill: modelData.fill
                        ink: modelData.ink
                        text: modelData.text
                    }
                }
            }
        }
        FrameButton {
            objectName: "emptyAdd"
            kind: "dark"
            text: qsTrId("dictionary.addNewWord")
            onClicked: card.add()
        }
    }
}
