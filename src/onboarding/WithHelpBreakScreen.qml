import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The pause before the mixed-language takes: a large serif title, a line naming the person's
// other language, a drawn picture with that language's own name and "English" written on either
// side, fading out at its foot, and Continue.
CardScreen {
    id: screen

    required property OnboardingAnswers answers

    continueButton: next

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        width: screen.lineWidth
        OBTitle {
            objectName: "withHelpTitle"
            topPadding: 6
            width: parent.width
            key: "onboarding.withHelp.title"
            size: 68
            serif: true
            emphasis: OB.slate
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.Heading
        }
        KitText {
            objectName: "withHelpSubtitle"
            topPadding: 8
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Texts.format("onboarding.mix.breakSubtitle %@", [screen.answers.otherLanguageName])
            size: 18
            color: Frame.text3
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            width: 1
            height: 14
        }
        Item {
            objectName: "withHelpPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 375
            height: 300
            MixedLanguagesArt {
                objectName: "withHelpArt"
                anchors.fill: parent
            }
            // The picture's foot fades into the page.
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Kit.faded(OB.sand, 0) }
                    GradientStop { position: 0.72; color: Kit.faded(OB.sand, 0) }
                    GradientStop { position: 1; color: OB.sand }
                }
            }
            KitText {
                objectName: "withHelpAutonym"
                x: 34
                y: 82
                rotation: -6
                text: screen.answers.otherLanguageAutonym
                size: 20
                weight: Font.Medium
                color: Frame.text2
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KitText {
                objectName: "withHelpEnglish"
                anchors.right: parent.right
                anchors.rightMargin: 6
                y: 76
                rotation: 5
                text: "English"
                font: {
                    const f = Kit.serifFont(22, Font.Normal)
                    f.italic = true
                    return f
                }
                color: OB.slate
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Item {
            width: 1
            height: 18
        }
        ContinueButton {
            id: next
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: 320
            onClicked: screen.flow.advance()
        }
    }
}
