import Voxquill.Kit
import Voxquill.Account
import QtQuick

// Shown while a browser sign-in waits for its answer: a spinner, "waiting for" the browser's
// name, and the cancel link that ends the wait.
Row {
    id: row

    required property SessionStore session
    required property AccountActions actions
    property real size: 12.5
    property color textColor: Frame.muted

    visible: session.signInBrowser.length > 0
    spacing: 8
    Spinner {
        diameter: 12
        anchors.verticalCenter: parent.verticalCenter
    }
    KitText {
        objectName: "waitingText"
        text: Texts.format("signIn.waitingForBrowser %@", [row.session.signInBrowser])
        size: row.size
        color: row.textColor
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PlainLink {
        objectName: "cancelSignIn"
        text: qsTrId("common.cancel")
        size: row.size
        color: Frame.accent
        anchors.verticalCenter: parent.verticalCenter
        onClicked: row.actions.cancelPending()
    }
}
