import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The two browser sign-ins, and while one waits for its answer the waiting row with its cancel
// link. The buttons are off while a sign-in runs.
Column {
    id: block

    required property SessionStore session
    required property AccountActions actions
    property int alignment: Qt.AlignHCenter
    property bool dark: BrandPalette.dark

    spacing: 12
    Column {
        objectName: "signInButtonRow"
        anchors.horizontalCenter: block.alignment === Qt.AlignHCenter ? parent.horizontalCenter : undefined
        spacing: 10
        enabled: !block.session.isBusy
        AppleSignInButton {
            objectName: "appleButton"
            onClicked: block.actions.signInWithApple()
        }
        GoogleSignInButton {
            objectName: "googleButton"
            dark: block.dark
            onClicked: block.actions.signInWithGoogle()
        }
    }
    BrowserWaitRow {
        anchors.horizontalCenter: block.alignment === Qt.AlignHCenter ? parent.horizontalCenter : undefined
        session: block.session
        actions: block.actions
        size: 12
    }
}
