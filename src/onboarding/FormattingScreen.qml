import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The formatting step: how much the service tidies what the person says. A tap on a level stores
// it at once; the card shows a sample as said and as it would be typed at the chosen level.
CardScreen {
    id: screen

    required property OnboardingAnswers answers
    readonly property var levels: ["off", "light", "medium", "high"]
    readonly property var titles: ({
        off: qsTrId("formatting.off"),
        light: qsTrId("formatting.light"),
        medium: qsTrId("formatting.medium"),
        high: qsTrId("formatting.high")
    })

    continueButton: next

    CardHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        key: "onboarding.format.title"
        subtitle: qsTrId("onboarding.format.subtitle")
    }
    OBCard {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 520
        Row {
            objectName: "levelPicker"
            width: parent.width
            spacing: 8
            bottomPadding: 18
            Repeater {
                model: screen.levels
                KitButton {
                    id: level
                    required property string modelData
                    readonly property bool current: screen.answers.formatting === modelData
                    objectName: "level-" + modelData
                    width: (parent.width - 24) / 4
                    height: 32
                    text: screen.titles[modelData]
                    onClicked: screen.answers.formatting = modelData
                    contentItem: KitText {
                        text: level.text
                        size: 14
                        color: level.current ? OB.white : Frame.ink
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    background: Rectangle {
                        radius: 8
                        color: level.current ? Frame.ink : OB.white
                        border.width: 1
                        border.color: level.current ? Frame.ink : OB.chipLine
                        FocusRing { visible: level.visualFocus; radius: 8 }
                    }
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: text
                    Accessible.checkable: true
                    Accessible.checked: current
                }
            }
        }
        CapsLabel {
            width: parent.width
            caption: qsTrId("onboarding.format.said")
            bottomPadding: 6
        }
        KitText {
            objectName: "said"
            width: parent.width
            text: qsTrId("onboarding.format.raw")
            size: 14
            color: Frame.faint
            wrapMode: Text.Wrap
            bottomPadding: 14
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        CapsLabel {
            width: parent.width
            caption: qsTrId("onboarding.format.pastes")
            bottomPadding: 6
        }
        KitText {
            objectName: "pasted"
            width: parent.width
            height: Math.max(44, implicitHeight)
            text: screen.answers.formattingExample
            size: 16
            color: Frame.ink
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item { width: 1; height: 14 }
        Item {
            width: parent.width
            height: next.height
            OBButton {
                id: next
                objectName: "continueButton"
                anchors.right: parent.right
                kind: "dark"
                buttonHeight: 34
                text: qsTrId("common.continue")
                onClicked: screen.flow.advance()
            }
        }
    }
}
