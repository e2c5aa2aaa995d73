import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The quick settings' small switch: it only draws; the row around it takes the click.
Rectangle {
    id: track

    required property bool on

    implicitWidth: 30
    implicitHeight: 18
    radius: height / 2
    color: on ? BrandPalette.primary : Kit.faded(BrandPalette.ink, 0.18)
    Behavior on color { ColorAnimation { duration: 200 * Motion.pace; easing.type: Easing.InOutQuad } }
    Accessible.ignored: true

    Rectangle {
        width: 14
        height: 14
        radius: 7
        y: 2
        x: track.on ? track.width - width - 2 : 2
        color: BrandPalette.valueIn("barSwitchKnob", BrandPalette.dark)
        border.width: 1
        border.color: Kit.faded(BrandPalette.ink, 0.12)
        Behavior on x { NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.InOutQuad } }
    }
}
