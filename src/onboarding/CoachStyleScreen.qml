import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The coach style step: a short line or a full card for the coach's tips, each shown with a
// preview of the sample tip; a tap stores the choice at once.
CardScreen {
    id: screen

    required property OnboardingAnswers answers

    continueButton: next

    CardHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        key: "onboarding.coachStyle.title"
        subtitle: qsTrId("onboarding.coachStyle.subtitle")
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        bottomPadding: 26
        CoachStyleOption {
            objectName: "style-starter"
            choice: "starter"
            answers: screen.answers
            text: qsTrId("onboarding.coachStyle.line")
            detail: qsTrId("onboarding.coachStyle.line.detail")
            preview: Component {
                TipLinePill {
                    before: qsTrId("onboarding.sample.tipBefore")
                    after: qsTrId("onboarding.sample.tipAfterShort")
                    stacked: true
                }
            }
        }
        CoachStyleOption {
            objectName: "style-full"
            choice: "full"
            answers: screen.answers
            text: qsTrId("onboarding.coachStyle.card")
            detail: qsTrId("onboarding.coachStyle.card.detail")
            preview: Component {
                CoachCardView {
                    objectName: "coachStyleSample"
                    implicitWidth: 240
                    compact: true
                    tip: CoachCard.sampleTip()
                }
            }
        }
    }
    ContinueButton {
        id: next
        anchors.horizontalCenter: parent.horizontalCenter
        onClicked: screen.flow.advance()
    }
}
