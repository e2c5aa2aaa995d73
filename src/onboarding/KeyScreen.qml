import Voxquill
import QtQuick

// The key step: the dictate key as a large cap that lights while the person holds it (the session
// only reports the key here, no take starts), and whether that key suits them. Leaving the screen
// lets go of the key.
CardScreen {
    id: screen

    required property OnboardingAnswers answers

    continueButton: yes
    Component.onDestruction: flow.keyHeld = false

    KitText {
        objectName: "keyTitle"
        width: Math.min(screen.lineWidth, 560)
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        text: Texts.format("onboarding.key.title %@", [screen.answers.dictateKey])
        size: 28
        weight: Font.Bold
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    KitText {
        width: Math.min(screen.lineWidth, 560)
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        topPadding: 10
        bottomPadding: 26
        text: qsTrId("onboarding.key.subtitle")
        font: OB.sub
        color: Frame.text3
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    OBCard {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 440
        KitText {
            width: parent.width
            text: qsTrId("onboarding.key.question")
            size: 15
            weight: Font.DemiBold
            wrapMode: Text.Wrap
            bottomPadding: 14
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Rectangle {
            width: parent.width
            height: Math.max(80, cap.implicitHeight + 28)
            radius: 10
            color: OB.well
            BigKeyCap {
                id: cap
                objectName: "bigKeyCap"
                anchors.centerIn: parent
                label: screen.answers.dictateKey
                lit: screen.flow.keyHeld
                flat: screen.flat
            }
        }
        Item { width: 1; height: 14 }
        Item {
            width: parent.width
            height: yes.height
            OBButton {
                id: yes
                objectName: "continueButton"
                anchors.right: parent.right
                kind: "dark"
                buttonHeight: 34
                text: qsTrId("onboarding.yes")
                onClicked: screen.flow.advance()
            }
        }
    }
}
