import Voxquill
import QtQuick

// The provider's sign-in button: its mark and "Sign in with Google" on white (or near black in
// the dark appearance) inside a thin grey line; half opacity and deaf while disabled.
KitButton {
    id: control

    property bool dark: BrandPalette.dark

    implicitWidth: 240
    implicitHeight: 40
    opacity: enabled ? 1 : 0.5

    DynamicColor { id: ink; light: "#1F1F1F"; dark: "#E3FFFFFF" }
    DynamicColor { id: fill; light: "#FFFFFF"; dark: "#131314" }
    DynamicColor { id: edge; light: "#747775"; dark: "#8E918F" }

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
                color: (control.dark ? ink.dark : ink.light)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Rectangle {
        radius: 8
        color: (control.dark ? fill.dark : fill.light)
        border.color: (control.dark ? edge.dark : edge.light)
        border.width: 1
        FocusRing { visible: control.visualFocus }
    }

    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("signIn.google.button")
}
