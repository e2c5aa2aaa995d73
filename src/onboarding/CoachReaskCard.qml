import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// Asks once more, on the home page, whether to turn the speaking coach on: a dark card with the
// question, what the coach does, the privacy line and two answers. Either answer ends the
// question for good; "Turn on" also turns the coach on.
Rectangle {
    id: card

    required property OnboardingAfter after

    width: 440
    height: column.implicitHeight + 32
    radius: 12
    color: Frame.ink

    SoftShadow {
        z: -1
        anchors.fill: parent
        radius: card.radius
        blur: 16
        offsetY: 8
        strength: 0.12
        color: OB.black
    }

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        KitText {
            objectName: "reaskTitle"
            width: parent.width
            text: qsTrId("onboarding.reask.title")
            size: 15
            weight: Font.Bold
            color: OB.white
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        KitText {
            width: parent.width
            text: qsTrId("onboarding.reask.detail")
            size: 13.5
            color: Kit.faded(OB.white, 0.8)
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: privacy
            objectName: "reaskPrivacy"
            width: parent.width
            textFormat: Text.RichText
            text: card.after.privacyLine(OB.studyTint)
            font: Kit.systemFont(12)
            color: Kit.faded(OB.white, 0.7)
            wrapMode: Text.Wrap
            onLinkActivated: (link) => card.after.openLink(link)
            HoverHandler {
                cursorShape: privacy.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: card.after.privacyWords()
        }
        Row {
            objectName: "reaskAnswers"
            topPadding: 4
            spacing: 12
            anchors.right: parent.right
            PlainLink {
                objectName: "reaskNotNow"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("onboarding.reask.notNow")
                size: 13.5
                color: OB.white
                onClicked: card.after.notNow()
            }
            KitButton {
                id: turnOn
                objectName: "reaskTurnOn"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("onboarding.reask.turnOn")
                leftPadding: 12
                rightPadding: 12
                topPadding: 6
                bottomPadding: 6
                contentItem: KitText {
                    text: turnOn.text
                    size: 13.5
                    weight: Font.Medium
                    color: OB.study
                }
                background: Rectangle {
                    radius: 7
                    color: OB.studyTint
                    FocusRing { visible: turnOn.visualFocus; radius: 7 }
                }
                LinkPointer {}
                onClicked: card.after.turnOn()
                Accessible.role: Accessible.Button
                Accessible.name: text
            }
        }
    }
}
