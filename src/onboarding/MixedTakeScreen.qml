import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The mixed-language take steps: at tryWithHelp a mail to the colleague, at tryMixed a chat
// reply, each said in English with phrases of the person's language. Beside the window the sample
// to read (or the person's own words), what was said once the take is in, and the coach's card
// when it found an English gap in the take; the hint or the take's notes, and the buttons below.
CardScreen {
    id: screen

    required property OnboardingAnswers answers
    // "tryWithHelp" or "tryMixed".
    required property string step

    continueButton: buttons.continueButton

    MixedTakeModel {
        id: rules
        step: screen.step
        flow: screen.flow
        answers: screen.answers
    }

    CardHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        key: rules.titleKey
        subtitle: rules.subtitle
    }
    Row {
        objectName: "mixedStage"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        Item {
            objectName: "sampleWindow"
            width: rules.windowWidth
            height: window.height
            Loader {
                id: window
                width: parent.width
                sourceComponent: screen.step === "tryWithHelp" ? mail : chat
            }
            Sticker {
                objectName: "sticker"
                visible: rules.sticker.length > 0
                anchors { right: parent.right; top: parent.top; rightMargin: -30; topMargin: -26 }
                text: rules.sticker
            }
        }
        Item {
            objectName: "cardSlot"
            width: rules.cardKind === "coach" ? 300 : 250
            height: rules.cardKind === "coach" ? coach.height + 12 : card.height + 30
            ReadAloudCard {
                id: card
                objectName: "readAloudCard"
                visible: rules.cardKind !== "coach"
                x: (parent.width - width) / 2
                y: 30
                width: 280
                said: rules.cardKind === "said"
                ownWords: rules.cardKind === "own"
                text: rules.cardText
                marks: rules.cardMarks
                markFill: OB.slateTint
                markInk: OB.slate
            }
            CoachCardView {
                id: coach
                objectName: "gapCard"
                readonly property bool shown: rules.cardKind === "coach"
                y: 12
                width: 300
                visible: opacity > 0
                opacity: shown ? 1 : 0
                // Comes in from the trailing edge and fades; leaves the same way.
                transform: Translate { x: coach.shown ? 0 : 40 }
                tip: rules.tip
                context: rules.context
                Behavior on opacity {
                    enabled: !screen.flat
                    NumberAnimation { duration: 300 * Motion.pace; easing.type: Easing.OutCubic }
                }
            }
        }
    }
    Item { width: 1; height: 18 }
    PracticeHint {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 640
        flow: screen.flow
        answers: screen.answers
        step: screen.step
        instruction: rules.hint
    }
    Item { width: 1; height: 22 }
    ExerciseButtons {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        flow: screen.flow
        step: screen.step
    }

    Component {
        id: mail
        MailWindow {
            objectName: "mailWindow"
            subject: qsTrId("onboarding.tryWithHelp.subject")
            field: PracticeField {
                flow: screen.flow
                step: "tryWithHelp"
                minHeight: 70
            }
        }
    }
    Component {
        id: chat
        ChatWindow {
            objectName: "chatWindow"
            question: rules.chatQuestion
            narrow: rules.hasTake
            field: PracticeField {
                flow: screen.flow
                step: "tryMixed"
                minHeight: 52
                placeholder: qsTrId("onboarding.app.messageBexo")
            }
        }
    }
}
