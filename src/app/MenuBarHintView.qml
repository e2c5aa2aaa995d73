import Voxquill
import QtQuick

// The note of the first close: the panel with our icon, a title, a sentence and the button that
// closes it (Return presses it too).
Rectangle {
    id: note

    required property MenuBarHint hint

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 12 + 24
    color: BrandPalette.page

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 24; rightMargin: 24; topMargin: 12 }
        spacing: 20

        MenuBarIllustration {
            width: parent.width
            highlighted: true
        }
        Column {
            width: parent.width
            spacing: 6
            KitText {
                objectName: "hintTitle"
                width: parent.width
                text: Texts.format("menuBarHint.title %@", ["Voxquill"])
                font: Style.title
                color: BrandPalette.ink
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KitText {
                width: parent.width
                text: qsTrId("menuBarHint.body")
                font: Style.body
                color: BrandPalette.ink
                opacity: 0.72
                lineHeight: 1.15
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Item {
            width: parent.width
            height: gotIt.implicitHeight
            FrameButton {
                id: gotIt
                objectName: "hintGotIt"
                anchors.right: parent.right
                text: qsTrId("menuBarHint.gotIt")
                focus: true
                onClicked: note.hint.done()
            }
        }
    }

    // Return is the note's default action wherever the focus is.
    Keys.onReturnPressed: note.hint.done()
    Keys.onEnterPressed: note.hint.done()
    focus: true
}
