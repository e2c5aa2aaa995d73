import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// One way the coach can show its tips: a round mark and the title, a preview on a warm well, and
// the detail; tinted in the coach's colours while it is the stored choice. A radio button for
// screen readers.
KitButton {
    id: option

    required property OnboardingAnswers answers
    required property string choice
    property string detail: ""
    property Component preview: null
    readonly property bool selected: answers.coachDisplay === choice

    width: 290
    implicitHeight: column.implicitHeight + 28
    onClicked: answers.coachDisplay = choice

    contentItem: Item {
        Column {
            id: column
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 12
            Row {
                spacing: 10
                CheckMark {
                    round: true
                    selected: option.selected
                    anchors.verticalCenter: parent.verticalCenter
                }
                KitText {
                    text: option.text
                    size: 15
                    weight: Font.DemiBold
                    color: Frame.text2
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Rectangle {
                width: parent.width
                height: Math.max(170, shown.implicitHeight + 20)
                radius: 10
                color: OB.sampleWell
                Loader {
                    id: shown
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 20)
                    sourceComponent: option.preview
                }
            }
            KitText {
                width: parent.width
                text: option.detail
                size: 13.5
                color: Frame.text3
                wrapMode: Text.Wrap
            }
        }
    }
    background: Rectangle {
        radius: 12
        color: option.selected ? OB.studyTint : OB.white
        border.width: option.selected ? 1.5 : 1
        border.color: option.selected ? OB.study : OB.chipLine
        FocusRing { visible: option.visualFocus; radius: 12 }
    }
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.description: detail
    Accessible.checkable: true
    Accessible.checked: selected
}
