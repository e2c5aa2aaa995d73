import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The change-mind step: the take lands in the drawn calendar; beside it the sentence to say (or,
// after the take, what was said with the correction marked); the hint or the take's notes, and
// try again and continue below.
CardScreen {
    id: screen

    required property OnboardingAnswers answers

    continueButton: buttons.continueButton

    ChangeMindModel {
        id: rules
        flow: screen.flow
        answers: screen.answers
    }

    CardHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        key: "onboarding.changeMind.title"
        subtitle: rules.subtitle
    }
    Row {
        objectName: "changeMindStage"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        Item {
            width: 470
            height: calendar.height
            CalendarWindow {
                id: calendar
                objectName: "calendarWindow"
                width: parent.width
                booked: rules.hasTake
                bookedDay: 2
                field: PracticeField {
                    flow: screen.flow
                    step: "changeMind"
                    minHeight: 52
                }
            }
            Sticker {
                objectName: "sticker"
                visible: rules.hasTake
                anchors { right: parent.right; top: parent.top; rightMargin: -30; topMargin: -26 }
                text: qsTrId("onboarding.sticker.good")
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
                said: rules.cardSaid
                ownWords: rules.cardOwnWords
                text: rules.cardText
                marks: rules.cardMarks
                markFill: Frame.accentTint
                markInk: Frame.accentText
            }
        }
    }
    Item { width: 1; height: 18 }
    PracticeHint {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 640
        flow: screen.flow
        answers: screen.answers
        step: "changeMind"
        instruction: rules.hint
    }
    Item { width: 1; height: 22 }
    ExerciseButtons {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        flow: screen.flow
        step: "changeMind"
    }
}
