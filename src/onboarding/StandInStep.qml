import Voxquill
import QtQuick

// A step whose own screen is still to come: a note saying so, the step's name as its heading and
// Continue, in the card layout.
CardScreen {
    id: step

    continueButton: next

    // The heading of each step drawn this way.
    readonly property var headings: ({
        help: qsTrId("onboarding.standIn.help"),
        languages: qsTrId("onboarding.standIn.languages"),
        consent: qsTrId("onboarding.standIn.consent"),
        permissions: qsTrId("onboarding.standIn.permissions"),
        key: qsTrId("onboarding.standIn.key"),
        whileDictating: qsTrId("onboarding.standIn.whileDictating"),
        tryMessage: qsTrId("onboarding.standIn.tryMessage"),
        changeMind: qsTrId("onboarding.standIn.changeMind"),
        tryTeamChat: qsTrId("onboarding.standIn.tryTeamChat"),
        tryWithHelp: qsTrId("onboarding.standIn.tryWithHelp"),
        withHelp: qsTrId("onboarding.standIn.withHelp"),
        tryMixed: qsTrId("onboarding.standIn.tryMixed"),
        tryWhole: qsTrId("onboarding.standIn.tryWhole"),
        floatingBar: qsTrId("onboarding.standIn.floatingBar"),
        meetCoach: qsTrId("onboarding.standIn.meetCoach"),
        level: qsTrId("onboarding.standIn.level"),
        formatting: qsTrId("onboarding.standIn.formatting"),
        coachStyle: qsTrId("onboarding.standIn.coachStyle"),
        signIn: qsTrId("onboarding.standIn.signIn")
    })

    KitText {
        objectName: "standInNote"
        width: step.lineWidth
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTrId("onboarding.standIn.note")
        size: 13
        color: Frame.text3
        bottomPadding: 18
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    KitText {
        objectName: "standInHeading"
        width: step.lineWidth
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: step.headings[step.flow.step] || ""
        font: OB.h2
        color: Frame.ink
        bottomPadding: 26
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    ContinueButton {
        id: next
        anchors.horizontalCenter: parent.horizontalCenter
        onClicked: step.flow.advance()
    }
}
