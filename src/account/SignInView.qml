import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The standalone sign-in page the gate puts into the main window: a plain title strip over the
// sign-in page, always drawn light.
Item {
    id: view

    required property SessionStore session
    required property AccountActions actions
    required property SignInGate gate
    property bool flat: false

    Rectangle {
        anchors.fill: parent
        color: OB.white
    }
    Rectangle {
        id: strip
        objectName: "signInTitleStrip"
        width: parent.width
        height: 44
        color: OB.titlebar
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: OB.hairline
        }
    }
    SignInPage {
        objectName: "signInPage"
        anchors { left: parent.left; right: parent.right; top: strip.bottom; bottom: parent.bottom }
        session: view.session
        actions: view.actions
        inWalkthrough: false
        flat: view.flat
        onLookAround: view.gate.lookAround()
    }
}
