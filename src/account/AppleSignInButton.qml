import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The Apple sign-in button, drawn the provider's way: the mark and "Sign in with Apple" in white
// on black, corners of 8.
KitButton {
    id: control

    implicitWidth: 240
    implicitHeight: 40
    opacity: enabled ? 1 : 0.5

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 6
            Symbol {
                name: "applelogo"
                size: 16
                color: OB.white
                anchors.verticalCenter: parent.verticalCenter
            }
            KitText {
                text: qsTrId("signIn.apple.button")
                size: 16
                weight: Font.Medium
                color: OB.white
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Rectangle {
        radius: 8
        color: OB.black
        FocusRing { visible: control.visualFocus }
    }

    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("signIn.apple.button")
}
