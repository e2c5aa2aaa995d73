import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// The hint that the microphone hears nothing yet: its name, and a change control that unfolds the
// inline microphone picker under it. Its words are static text for screen readers; the control is
// a named button they press.
Item {
    id: hint

    required property CapsuleState capsule
    property string device
    // The picker's rows; none: the change control shows no picker.
    property MicDrawerModel picker: null

    readonly property bool pickerOpen: capsule.micHintPickerOpen && picker !== null

    implicitWidth: stack.implicitWidth + 12 + 6
    implicitHeight: stack.implicitHeight + 12

    CardInk { id: cardInk }

    Rectangle {
        anchors.fill: parent
        radius: hint.pickerOpen ? 14 : 17
        color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        border.width: 1
        border.color: Kit.faded(BrandPalette.primary, 0.12)
    }
    Column {
        id: stack
        x: 12
        y: 6
        spacing: 8
        Row {
            spacing: 8
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "mic"
                size: 12
                font.weight: Font.DemiBold
                color: cardInk.muted
            }
            KitText {
                objectName: "quietHintText"
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.format("pill.hint.noSoundYet %@", [hint.device])
                size: 13
                weight: Font.Medium
                color: BrandPalette.ink
                maximumLineCount: 1
                elide: Text.ElideMiddle
                width: Math.min(implicitWidth, 320)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            T.AbstractButton {
                id: change
                objectName: "quietHintChange"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: changeText.implicitWidth + 18
                implicitHeight: 22
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                text: qsTrId("pill.hint.change")
                onClicked: hint.capsule.micHintPickerOpen = !hint.capsule.micHintPickerOpen
                background: Rectangle {
                    radius: height / 2
                    color: Kit.faded(BrandPalette.inEnglish, 0.12)
                }
                contentItem: Item {
                    KitText {
                        id: changeText
                        anchors.centerIn: parent
                        text: change.text
                        size: 12
                        weight: Font.DemiBold
                        color: BrandPalette.inEnglish
                    }
                }
                LinkPointer {}
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: change.clicked()
            }
        }
        MicPickerInline {
            objectName: "quietHintPicker"
            visible: hint.pickerOpen
            width: 260
            model: hint.picker
        }
    }
}
