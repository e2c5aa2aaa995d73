import QtQuick
import Voxquill

// The sheet of an overlay. The sheets themselves (settings, feedback, transforms, the style
// guide, the first door) come with their own issues; until then each shows its title and its
// close button.
Rectangle {
    id: sheet

    required property MainWindowModel model

    radius: 14
    color: Frame.surface
    border.color: Frame.rowLine
    border.width: 1

    // Clicks on the sheet stay on it and never reach the scrim.
    MouseArea {
        anchors.fill: parent
    }

    KitText {
        objectName: "sheetTitle"
        anchors { left: parent.left; top: parent.top; leftMargin: 28; topMargin: 24; right: close.left; rightMargin: 12 }
        text: sheet.model.overlayTitle
        elide: Text.ElideRight
        font: Frame.sheetTitle
        color: Frame.ink
    }

    ModalCloseButton {
        id: close
        objectName: "sheetClose"
        anchors { right: parent.right; top: parent.top; margins: 18 }
        onClicked: sheet.model.closeOverlay()
    }
}
