import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// The status's small round close control: an x on a faint disc 18 points across, both stronger
// while hovered; the whole disc, and only the disc, takes the click. In the coaching phase it
// dismisses the coaching pass, in every other it cancels: its name, its tooltip and its
// description say which. Screen readers press it like a click.
KitButton {
    id: control

    required property string phase

    readonly property bool dismisses: phase === "coaching"
    readonly property string help: dismisses ? qsTrId("pill.coaching.dismiss.help") : qsTrId("pill.status.cancel.help")

    implicitWidth: 18
    implicitHeight: 18
    padding: 0
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    text: dismisses ? qsTrId("pill.a11y.dismiss") : qsTrId("pill.a11y.cancel")

    // A press lands only inside the disc, not in the corners of its square.
    containmentMask: CapsuleMask { target: control }

    background: Rectangle {
        objectName: "closeDisc"
        radius: width / 2
        color: Kit.faded(BrandPalette.ink, control.hovered ? 0.16 : 0.08)
        Behavior on color {
            ColorAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutQuad }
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
    T.ToolTip.visible: hovered
    T.ToolTip.delay: 600
    T.ToolTip.text: help

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: help
}
