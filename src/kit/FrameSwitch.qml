import Voxquill.Kit
import QtQuick

// The kit's switch: a capsule track with a white knob. Only the capsule takes clicks; Space flips
// it from the keyboard. `text` is not drawn (the caller shows the meaning beside it) but names
// the switch for screen readers, which read "common.on" or "common.off" as its state.
KitButton {
    id: control

    property bool settled: false

    checkable: true
    Component.onCompleted: settled = true
    implicitWidth: 38
    implicitHeight: 22
    padding: 0
    containmentMask: CapsuleMask { target: control }

    background: Rectangle {
        objectName: "track"
        radius: height / 2
        color: control.checked ? Frame.ink : Frame.line
        Behavior on color { enabled: control.settled; ColorAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutQuad } }
        FocusRing { visible: control.visualFocus }
    }
    contentItem: Item {
        Rectangle {
            objectName: "knob"
            width: 18
            height: 18
            radius: 9
            y: 2
            x: control.checked ? control.width - width - 2 : 2
            color: Frame.surface
            // Flips slide; the first placement does not.
            Behavior on x { enabled: control.settled; NumberAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutQuad } }
            // The knob's shadow, one point below.
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.topMargin: 1
                anchors.bottomMargin: -1
                radius: parent.radius
                color: Frame.knobShadow
            }
        }
    }
    LinkPointer {}

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.description: checked ? qsTrId("common.on") : qsTrId("common.off")
    Accessible.checkable: true
    Accessible.checked: checked
}
