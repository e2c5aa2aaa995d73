import Voxquill.Kit
import Voxquill.SettingsPage
import QtQuick

// The chosen spoken languages as numbered chips, each with its remove button; nothing while none
// is chosen.
Flow {
    id: chips

    property LanguagePicker picker

    visible: picker !== null && picker.chips.count > 0
    height: visible ? implicitHeight : 0
    spacing: 6

    Repeater {
        model: chips.picker ? chips.picker.chips : null
        Rectangle {
            id: chip
            required property string code
            required property string name
            required property string number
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
                    text: chip.number
                    size: 10
                    weight: Font.DemiBold
                    color: Frame.text3
                    anchors.verticalCenter: parent.verticalCenter
                }
                SettingsText {
                    text: chip.name
                    font: Style.caption
                    anchors.verticalCenter: parent.verticalCenter
                }
                KitButton {
                    objectName: "removeLanguage"
                    padding: 0
                    contentItem: Symbol { name: "xmark.circle.fill"; size: 10; color: Frame.faint }
                    background: Item {}
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: chips.picker.remove(chip.code)
                    LinkPointer {}
                    Accessible.name: Texts.format("language.remove %@", [chip.name])
                }
            }
        }
    }
}
