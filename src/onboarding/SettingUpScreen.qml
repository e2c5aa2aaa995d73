import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The walkthrough's setting-up step after a sign-in: the product's name in a setting-up title and
// a small bar sliding to and fro, for a moment; then the walkthrough moves on by itself (the
// pause). It has no buttons.
Rectangle {
    id: screen

    required property SettingUpPause pause
    // Whether a still picture of the screen is drawn: the bar rests at the left, nothing moves on.
    property bool flat: false

    color: OB.white

    Component.onCompleted: screen.pause.start(screen.flat)
    Component.onDestruction: screen.pause.stop()

    Column {
        anchors.centerIn: parent
        spacing: 18

        KitText {
            objectName: "settingUpTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            // The product's name: the same in every language.
            text: Texts.format("onboarding.setting.title %@", ["Voxquill"])
            size: 20
            weight: Font.Bold
            color: Frame.ink
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            height: 3
            clip: true
            Accessible.ignored: true

            Rectangle {
                width: 140
                height: 3
                radius: 1.5
                color: Frame.soft
            }
            Rectangle {
                id: slider
                objectName: "settingUpBar"
                width: 56
                height: 3
                radius: 1.5
                color: Frame.ink

                SequentialAnimation on x {
                    running: screen.pause.phase
                    loops: Animation.Infinite
                    NumberAnimation { from: 0; to: 84; duration: 700; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: 84; to: 0; duration: 700; easing.type: Easing.InOutQuad }
                }
            }
        }
    }
}
