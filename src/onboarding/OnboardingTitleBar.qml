import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Controls

// The walkthrough's title bar: the three stages (the current one in ink) from the help step on
// in a full run, the close button of a run the person asked for, the interface-language pill, and
// the 3-point progress strip along the bottom edge.
Rectangle {
    id: bar

    required property Onboarding flow
    // The interface-language menu at the trailing end; none without it.
    property LanguagePillModel languageMenu: null
    readonly property bool pastSignIn: flow.step !== "signIn" && flow.step !== "setting"

    color: OB.titlebar

    Row {
        objectName: "stageRow"
        anchors.centerIn: parent
        spacing: 14
        visible: !bar.flow.deviceSetup && bar.pastSignIn
        Repeater {
            model: [
                { stage: "setUp", title: qsTrId("onboarding.stage.setUp") },
                { stage: "tryIt", title: qsTrId("onboarding.stage.tryIt") },
                { stage: "makeItYours", title: qsTrId("onboarding.stage.makeItYours") }
            ]
            delegate: Row {
                required property var modelData
                required property int index
                spacing: 14
                KitText {
                    visible: index > 0
                    text: "›"
                    size: 11
                    color: OB.grey
                    Accessible.ignored: true
                }
                KitText {
                    objectName: "stage-" + modelData.stage
                    text: modelData.title.toUpperCase()
                    size: 11
                    weight: Font.DemiBold
                    font.letterSpacing: 1.2
                    color: modelData.stage === bar.flow.stage ? Frame.ink : OB.grey
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.title
                }
            }
        }
    }

    Row {
        objectName: "trailingRow"
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 10
        ModalCloseButton {
            objectName: "walkthroughClose"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.flow.isUserRequested
            ToolTip.text: qsTrId("onboarding.close.help")
            Accessible.description: qsTrId("onboarding.close.help")
            onClicked: bar.flow.dismissForNow()
        }
        Loader {
            objectName: "languagePill"
            anchors.verticalCenter: parent.verticalCenter
            active: bar.languageMenu !== null
            sourceComponent: LanguagePill { menu: bar.languageMenu }
        }
    }

    Item {
        objectName: "progressStrip"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 3
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: OB.hairline
        }
        Rectangle {
            objectName: "progressBar"
            visible: bar.pastSignIn
            height: 3
            width: parent.width * bar.flow.progress
            color: bar.flow.step === "meetCoach" || bar.flow.step === "level" ? OB.study : Frame.accent
            Behavior on width { NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.InOutQuad } }
        }
    }
}
