import Voxquill
import QtQuick

// A soft shadow under a rounded shape, drawn as a few widening rings: put it behind the shape,
// filling the shape's area. `opacity` of the darkest ring, `blur` its reach, `offsetY` its drop.
Item {
    id: shadow

    property real radius: 0
    property real blur: 12
    property real offsetY: 4
    property real strength: 0.1
    property color color: Frame.shadow

    Repeater {
        model: 6
        Rectangle {
            required property int index
            readonly property real reach: shadow.blur * (index + 1) / 6
            x: -reach
            y: -reach + shadow.offsetY
            width: shadow.width + 2 * reach
            height: shadow.height + 2 * reach
            radius: shadow.radius + reach
            color: Kit.faded(shadow.color, shadow.strength / 4)
        }
    }
}
