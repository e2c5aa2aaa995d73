import QtQuick
import Voxquill

// The sheet of an overlay. The sheets themselves (settings, consent, feedback, transforms, the
// style guide, the first door) come with their own issues; until then each shows its title and
// its close button. The consent sheet, too, closes only through its own button.
Rectangle {
    id: sheet

    required property MainWindowModel model

    radius: 14
    color: "white"
    border.color: Frame.rowLine
    border.width: 1

    // Clicks on the sheet stay on it and never reach the scrim.
    MouseArea {
        anchors.fill: parent
    }

    Text {
        objectName: "sheetTitle"
        anchors { left: parent.left; top: parent.top; leftMargin: 28; topMargin: 24; right: close.left; rightMargin: 12 }
        text: sheet.model.overlayTitle
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Frame.sheetTitle
        color: Frame.ink
    }

    // The round close button of modals.
    Rectangle {
        id: close
        objectName: "sheetClose"
        anchors { right: parent.right; top: parent.top; margins: 18 }
        width: 26
        height: 26
        radius: 13
        color: Frame.statFill
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("common.close")
        Glyph {
            anchors.centerIn: parent
            name: "xmark"
            size: 10
            font.weight: Font.DemiBold
            color: Frame.text3
        }
        MouseArea {
            anchors.fill: parent
            onClicked: sheet.model.closeOverlay()
        }
    }
}
