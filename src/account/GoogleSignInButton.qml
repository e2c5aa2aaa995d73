import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The provider's sign-in button: its mark and "Sign in with Google" on white (or near black in
// the dark appearance) inside a thin grey line; half opacity and deaf while disabled.
KitButton {
    id: control

    property bool dark: BrandPalette.dark

    implicitWidth: 240
    implicitHeight: 40
    opacity: enabled ? 1 : 0.5


    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            GoogleGlyph {
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
            }
            KitText {
                text: qsTrId("signIn.google.button")
                size: 16
                weight: Font.Medium
                color: BrandPalette.valueIn("googleInk", control.dark)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Rectangle {
        radius: 8
        color: BrandPalette.valueIn("googleFill", control.dark)
        border.color: BrandPalette.valueIn("googleEdge", control.dark)
        border.width: 1
        FocusRing { visible: control.visualFocus }
    }

    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("signIn.google.button")
}
