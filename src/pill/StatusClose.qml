import QtQuick
import QtQuick.Controls
import Voxquill

// The status's small round close control: an x on a faint disc, both stronger while hovered. In
// the coaching phase it dismisses the coaching pass, in every other it cancels: its name, its
// tooltip and its description say which. Screen readers press it like a click.
KitButton {
    id: control

    required property string phase

    readonly property bool dismisses: phase === "coaching"
    readonly property string help: dismisses ? qsTrId("pill.coaching.dismiss.help") : qsTrId("pill.status.cancel.help")

    implicitWidth: 22
    implicitHeight: 22
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    text: dismisses ? qsTrId("pill.a11y.dismiss") : qsTrId("pill.a11y.cancel")

    background: Item {
        Rectangle {
            objectName: "closeDisc"
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 9
            color: Kit.faded(BrandPalette.ink, control.hovered ? 0.16 : 0.08)
            Behavior on color {
                ColorAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutQuad }
            }
        }
    }
    contentItem: Symbol {
        name: "xmark"
        size: 8.5
        font.weight: Font.Bold
        color: Kit.faded(BrandPalette.ink, control.hovered ? 0.75 : 0.5)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    LinkPointer {}
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: help

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: help
}
