import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The meet-the-coach step: the person answers the teacher on the drawn video call, and beside the
// call the coach's reading follows the take: nothing before it, a note while the coach reads or
// when there is nothing to fix, else the coach card with the tip (and the first-tip sticker on
// the call). Everything shown follows the walkthrough's practice.
CardScreen {
    id: screen

    required property OnboardingAnswers answers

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
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 * Motion.pace; easing.type: Easing.OutQuad }
        }

        Item {
            width: 420
            height: call.implicitHeight
            VideoCallWindow {
                id: call
                objectName: "videoCall"
                width: 420
                question: qsTrId("onboarding.meet.question")
                PracticeField {
                    width: parent.width
                    flow: screen.flow
                    step: "meetCoach"
                    minHeight: 44
                }
            }
            Sticker {
                objectName: "firstTipSticker"
                visible: screen.coachRead === "tip"
                study: true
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
    Item {
        width: 1
        height: 18
    }
    PracticeHint {
        anchors.horizontalCenter: parent.horizontalCenter
        flow: screen.flow
        answers: screen.answers
        step: "meetCoach"
    }
    Item {
        width: 1
        height: 22
    }
    ExerciseButtons {
        id: buttons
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
}
