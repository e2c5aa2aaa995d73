import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// Under a practice step: try again (drops the step's take) and continue (the next step), both
// waiting for the step's take. The screen names `continueButton` as its own, which Return presses.
Row {
    id: buttons

    required property Onboarding flow
    required property string step
    readonly property Item continueButton: next
    readonly property bool hasTake: flow.practice.takes[step] !== undefined

    width: 440
    spacing: 14

    OBButton {
        objectName: "tryAgainButton"
        anchors.verticalCenter: parent.verticalCenter
        width: (buttons.width - buttons.spacing) / 2
        kind: "white"
        wide: true
        buttonHeight: 40
        enabled: buttons.hasTake
        text: qsTrId("common.tryAgain")
        leading: Component {
            Symbol {
                name: "arrow.clockwise"
                size: 14
                color: OB.buttonTextColor("white", buttons.hasTake)
            }
        }
        onClicked: buttons.flow.resetPractice()
    }
    ContinueButton {
        id: next
        anchors.verticalCenter: parent.verticalCenter
        width: (buttons.width - buttons.spacing) / 2
        enabled: buttons.hasTake
        onClicked: buttons.flow.advance()
    }
}
