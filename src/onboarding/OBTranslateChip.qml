import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The walkthrough's translate capsule: turns translation into English on and off. It reads and
// writes the translate setting through the walkthrough's answers, so every view of the setting
// follows a press. Filled while on, white with a line while off; the label is the same in both.
KitButton {
    id: chip

    required property OnboardingAnswers answers
    readonly property bool on: answers !== null && answers.translateEnabled

    objectName: "translateChip"
    leftPadding: 10
    rightPadding: 10
    implicitHeight: 24
    checkable: false
    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("translate.chip.on")
    Accessible.checkable: true
    Accessible.checked: on
    onClicked: answers.translateEnabled = !answers.translateEnabled

    LinkPointer {}

    background: Rectangle {
        radius: height / 2
        color: chip.on ? BrandPalette.inEnglishFill : OB.white
        border.width: chip.on ? 0 : 1
        border.color: OB.chipLine
    }
    contentItem: Row {
        spacing: 5
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "translate"
            size: 11.5
            font.weight: Font.DemiBold
            color: chip.on ? OB.white : Frame.ink
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("translate.chip.on")
            size: 12.5
            weight: Font.Medium
            color: chip.on ? OB.white : Frame.ink
        }
    }
}
