import Voxquill
import QtQuick

// The meet-the-coach step: the person answers the teacher on the drawn video call, and beside the
// call the coach's reading follows the take: nothing before it, a note while the coach reads or
// when there is nothing to fix, else the coach card with the tip (and the first-tip sticker on
// the call). Everything shown follows the walkthrough's practice.
CardScreen {
    id: screen

    readonly property OnboardingPractice practice: flow.practice
    readonly property string coachRead: practice.coachRead
    readonly property var take: practice.takes["meetCoach"]

    continueButton: buttons.continueButton

    CardHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        key: "onboarding.meet.title"
        subtitle: qsTrId("onboarding.meet.subtitle")
    }
    Row {
        objectName: "meetCoachRow"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        // What comes beside the call fades in.
        add: Transition {
            enabled: !screen.flat
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutQuad }
        }

        Item {
            width: 420
            height: call.implicitHeight
            VideoCallWindow {
                id: call
                objectName: "videoCall"
                width: 420
                question: qsTrId("onboarding.meet.question")
                PracticeFieldStandIn {
                    width: parent.width
                    flow: screen.flow
                    step: "meetCoach"
                }
            }
            StickerStandIn {
                objectName: "firstTipSticker"
                visible: screen.coachRead === "tip"
                text: qsTrId("onboarding.sticker.firstTip")
                anchors.right: call.right
                anchors.rightMargin: -34
                anchors.top: call.top
                anchors.topMargin: -24
            }
        }
        CoachNote {
            objectName: "coachReading"
            visible: screen.coachRead === "reading"
            text: qsTrId("onboarding.meet.reading")
        }
        CoachNote {
            objectName: "coachClean"
            visible: screen.coachRead === "clean"
            text: qsTrId("onboarding.meet.clean")
        }
        CoachCardView {
            objectName: "coachCard"
            visible: screen.coachRead === "tip"
            width: 340
            tip: screen.practice.coachTip
            context: screen.take !== undefined ? screen.take.text : ""
        }
    }
    PracticeHintStandIn {
        topPadding: 18
        anchors.horizontalCenter: parent.horizontalCenter
        flow: screen.flow
        step: "meetCoach"
    }
    ExerciseButtonsStandIn {
        id: buttons
        topPadding: 22
        anchors.horizontalCenter: parent.horizontalCenter
        flow: screen.flow
        step: "meetCoach"
    }

    // The coach's short note beside the call: a mark and the words, on a white card.
    component CoachNote: Rectangle {
        id: note
        property string text
        width: 300
        height: line.implicitHeight + 36
        radius: 14
        color: OB.white
        border.color: OB.hairline
        border.width: 1
        Row {
            id: line
            x: 18
            y: 18
            spacing: 8
            KitText {
                id: mark
                text: "✦"
                size: 14
                color: OB.study
                Accessible.ignored: true
            }
            KitText {
                width: note.width - 36 - mark.implicitWidth - line.spacing
                text: note.text
                size: 14
                color: Frame.text3
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    // Stand-ins for the practice kit's field, sticker, hint and buttons, until those land.
    component PracticeFieldStandIn: Rectangle {
        required property Onboarding flow
        required property string step
        readonly property var take: flow.practice.takes[step]
        objectName: "practiceFieldStandIn"
        height: Math.max(44, typed.implicitHeight + 20)
        radius: 10
        color: OB.well
        KitText {
            id: typed
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            text: parent.take !== undefined ? parent.take.text : ""
            size: 14
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    component StickerStandIn: Rectangle {
        property string text
        width: label.implicitWidth + 20
        height: label.implicitHeight + 10
        radius: height / 2
        color: OB.study
        KitText {
            id: label
            anchors.centerIn: parent
            text: parent.text
            size: 12
            weight: Font.DemiBold
            color: OB.white
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    component PracticeHintStandIn: Item {
        required property Onboarding flow
        required property string step
        property real topPadding: 0
        objectName: "practiceHintStandIn"
        width: 1
        height: topPadding
    }
    component ExerciseButtonsStandIn: Row {
        id: row
        required property Onboarding flow
        required property string step
        readonly property Item continueButton: next
        objectName: "exerciseButtonsStandIn"
        spacing: 12
        OBButton {
            objectName: "tryAgainButton"
            kind: "white"
            text: qsTrId("common.tryAgain")
            visible: row.flow.practice.takes[row.step] !== undefined
            onClicked: row.flow.resetPractice()
        }
        ContinueButton {
            id: next
            onClicked: row.flow.advance()
        }
    }
}
