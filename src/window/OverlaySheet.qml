import QtQuick
import Voxquill.Kit
import Voxquill.Window
import Voxquill.Account
import Voxquill.Hotkeys

// The sheet of an overlay whose own sheet is not shown (the first door, or one whose model the
// window was not given): its title and its close button.
Rectangle {
    id: sheet

    required property MainWindowModel model
    property SessionStore session
    property AccountActions actions
    property ShortcutSectionModel shortcuts

    radius: 14
    color: Frame.surface
    border.color: Frame.rowLine
    border.width: 1

    // Clicks on the sheet stay on it and never reach the scrim.
    MouseArea {
        anchors.fill: parent
    }

    KitText {
        id: title
        objectName: "sheetTitle"
        anchors { left: parent.left; top: parent.top; leftMargin: 28; topMargin: 24; right: close.left; rightMargin: 12 }
        text: sheet.model.overlayTitle
        elide: Text.ElideRight
        font: Frame.sheetTitle
        color: Frame.ink
    }

    // Until the account settings are built, their section offers the browser sign-ins to a
    // person who is signed out (the status menu's fix and the pill's sign-in lead here).
    Column {
        objectName: "accountSignIn"
        visible: sheet.model.overlay === "settings" && sheet.model.settingsSection === "account"
                 && sheet.session !== null && sheet.actions !== null && !sheet.session.signedIn
        anchors.centerIn: parent
        spacing: 12
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: parent.visible
            sourceComponent: SignInButtons {
                session: sheet.session
                actions: sheet.actions
                dark: false
            }
        }
        KitText {
            objectName: "accountSignInError"
            visible: text.length > 0
            width: 320
            text: sheet.session ? sheet.session.lastError : ""
            size: 12.5
            color: Frame.danger
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // Until the settings' own shortcut section is built, its place lists the gestures with their
    // shortcut slots.
    Flickable {
        objectName: "shortcutSection"
        visible: sheet.model.overlay === "settings" && sheet.model.settingsSection === "shortcuts"
                 && sheet.shortcuts !== null
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom; margins: 12 }
        contentHeight: sectionLoader.height
        clip: true
        Loader {
            id: sectionLoader
            width: parent.width
            active: parent.visible
            sourceComponent: ShortcutSection {
                width: sectionLoader.width
                gestures: sheet.shortcuts
            }
        }
    }

    ModalCloseButton {
        id: close
        objectName: "sheetClose"
        anchors { right: parent.right; top: parent.top; margins: 18 }
        onClicked: sheet.model.closeOverlay()
    }
}
