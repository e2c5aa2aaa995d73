import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The screen of a finished walkthrough, on white: the success mark, the title and the line naming
// the dictate key to hold, which rise into place as they fade in once the mark has drawn. Drawn
// flat, everything is in place from the first frame.
Rectangle {
    id: celebration

    // The dictate shortcut's label ("Right Ctrl").
    property string shortcut: ""
    property bool animated: true

    color: OB.white

    FinishMotion {
        id: motion
        objectName: "finishMotion"
        still: !celebration.animated
    }
    // Runs each time the celebration comes (the walkthrough shows it only while it finishes).
    function play() { motion.start() }
    Component.onCompleted: if (visible) play()
    onVisibleChanged: if (visible) play()

    Column {
        anchors.centerIn: parent
        width: Math.max(0, celebration.width - 64)
        spacing: 24

        SuccessCheck {
            objectName: "successCheck"
            anchors.horizontalCenter: parent.horizontalCenter
            motion: motion
        }
        Column {
            objectName: "celebrationTexts"
            width: parent.width
            spacing: 6
            opacity: motion.textOpacity
            transform: Translate { y: motion.textDrop }

            KitText {
                objectName: "celebrationTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId("onboarding.finish.title")
                font: Style.pageTitle
                color: BrandPalette.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KitText {
                objectName: "celebrationHold"
                // A line naming no key would read wrong: it waits for one.
                visible: celebration.shortcut.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.format("onboarding.finish.hold %@", [celebration.shortcut])
                font: Style.body
                color: Frame.text3
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
