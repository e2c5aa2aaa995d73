import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The walkthrough's small switch: a 34 x 20 capsule, accent when on and grey when off, with a
// white knob that slides. One element for screen readers, its value "On" or "Off".
KitButton {
    id: control

    property bool on: false
    property bool flat: false

    implicitWidth: 34
    implicitHeight: 20
    onClicked: on = !on

    contentItem: Item {}
    background: Rectangle {
        radius: height / 2
        color: control.on ? Frame.accent : Frame.line
        Behavior on color {
            enabled: !control.flat
            ColorAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutQuad }
        }
        Rectangle {
            width: 16
            height: 16
            radius: 8
            y: 2
            x: control.on ? parent.width - width - 2 : 2
            color: OB.white
            Behavior on x {
                enabled: !control.flat
                NumberAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutQuad }
            }
        }
        FocusRing { visible: control.visualFocus; radius: height / 2 }
    }
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: control.on ? qsTrId("common.on") : qsTrId("common.off")
}
