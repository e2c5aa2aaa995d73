import Voxquill.Kit
import QtQuick

// A small indeterminate progress indicator: eight dots going round. Screen readers hear it as a
// busy indicator named by `name`.
Item {
    id: spinner

    property real diameter: 14
    property color color: Frame.muted
    property string name: ""

    implicitWidth: diameter
    implicitHeight: diameter

    Item {
        id: wheel
        anchors.fill: parent
        Repeater {
            model: 8
            Rectangle {
                required property int index
                width: spinner.diameter / 6
                height: width
                radius: width / 2
                color: spinner.color
                opacity: 0.25 + 0.75 * index / 7
                x: (spinner.diameter - width) / 2 + Math.cos(index * Math.PI / 4) * (spinner.diameter - width) / 2
                y: (spinner.diameter - height) / 2 + Math.sin(index * Math.PI / 4) * (spinner.diameter - height) / 2
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
    }

    Accessible.role: Accessible.Animation
    Accessible.name: name
}
