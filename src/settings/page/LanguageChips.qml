import Voxquill
import QtQuick

// The chosen spoken languages as numbered chips, each with its remove button; nothing while none
// is chosen.
Flow {
    id: chips

    property LanguagePicker picker

    visible: picker !== null && picker.chips.length > 0
    height: visible ? implicitHeight : 0
    spacing: 6

    Repeater {
        model: chips.picker ? chips.picker.chips : []
        Rectangle {
            id: chip
            required property var modelData
            width: line.implicitWidth + 16
            height: line.implicitHeight + 10
            radius: height / 2
            color: Kit.faded(Frame.ink, 0.06)
            Row {
                id: line
                x: 8
                y: 5
                spacing: 5
                SettingsText {
                    text: chip.modelData.number
                    size: 10
                    weight: Font.DemiBold
                    color: Frame.text3
                    anchors.verticalCenter: parent.verticalCenter
                }
                SettingsText {
                    text: chip.modelData.name
                    font: Style.caption
                    anchors.verticalCenter: parent.verticalCenter
                }
                KitButton {
                    objectName: "removeLanguage"
                    padding: 0
                    contentItem: Symbol { name: "xmark.circle.fill"; size: 10; color: Frame.faint }
                    background: Item {}
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: chips.picker.remove(chip.modelData.code)
                    LinkPointer {}
                    Accessible.name: Texts.format("language.remove %@", [chip.modelData.name])
                }
            }
        }
    }
}
