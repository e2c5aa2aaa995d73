import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The whole-take step: the person says the chat reply in their own language and it should land
// in English. Beside the chat the phrase to say (or what was said, the phrase marked); below it
// the guide line: how to turn translation on and take it, that the take stayed as said, or that
// it landed in English; then the buttons.
CardScreen {
    id: screen

    required property OnboardingAnswers answers

    continueButton: buttons.continueButton

    MixedTakeModel {
        id: rules
        step: "tryWhole"
        flow: screen.flow
        answers: screen.answers
    }

    CardHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        key: "onboarding.mix.title"
        subtitle: rules.subtitle
    }
    Row {
        objectName: "mixStage"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        Item {
            objectName: "sampleWindow"
            width: rules.windowWidth
            height: chat.height
            ChatWindow {
                id: chat
                objectName: "chatWindow"
                width: parent.width
                question: rules.chatQuestion
                narrow: rules.hasTake
                field: PracticeField {
                    flow: screen.flow
                    step: "tryWhole"
                    minHeight: 52
                    placeholder: qsTrId("onboarding.app.messageBexo")
                }
            }
            Sticker {
                objectName: "sticker"
                visible: rules.sticker.length > 0
                anchors { right: parent.right; top: parent.top; rightMargin: -30; topMargin: -26 }
                text: rules.sticker
            }
        }
        Item {
            width: 250
            height: card.height + 30
            ReadAloudCard {
                id: card
                objectName: "readAloudCard"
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
        }
    }
    Item { width: 1; height: 18 }
    Row {
        objectName: "guideDone"
        visible: rules.guide === "done"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Symbol {
            anchors.baseline: done.baseline
            name: "checkmark"
            size: 11.5
            color: Frame.accent
        }
        KitText {
            id: done
            text: qsTrId("onboarding.mix.done")
            size: 14
            color: Frame.text2
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    GuideSentence {
        answers: screen.answers
        objectName: "guideSentence"
        visible: rules.guide !== "done"
        anchors.horizontalCenter: parent.horizontalCenter
        sentence: rules.guide === "notEnglish" ? qsTrId("onboarding.mix.notEnglish") : qsTrId("onboarding.mix.hint")
        key: screen.answers.dictateKey
        color: rules.guide === "notEnglish" ? Frame.bark : Frame.text3
    }
    Item { width: 1; height: 22 }
    ExerciseButtons {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        flow: screen.flow
        step: "tryWhole"
    }
}
