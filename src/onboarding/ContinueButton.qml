import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A step's Continue: the dark wide button. The screen names it as its `continueButton`, and
// the walkthrough presses it on Return while it is enabled.
OBButton {
    id: control

    objectName: "continueButton"
    text: qsTrId("common.continue")
    wide: true
    implicitWidth: 300
}
