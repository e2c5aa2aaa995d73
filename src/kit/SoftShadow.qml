import Voxquill.Kit
import QtQuick

// A soft shadow under a rounded shape: put it behind the shape, filling the shape's area. The
// shape's outline is blurred once into a picture (so the shadow fades smoothly, with no bands, in
// the software renderer too) and drawn again from it, `blur` its reach, `offsetY` its drop and
// `strength` the darkness of its darkest part.
Item {
    id: shadow

    property real radius: 0
    property real blur: 12
    property real offsetY: 4
    property real strength: 0.1
    property color color: Frame.shadow

    SoftShadowPicture {
        x: -margin
        y: -margin + shadow.offsetY
        width: shadow.width + 2 * margin
        height: shadow.height + 2 * margin
        radius: shadow.radius
        blur: shadow.blur
        color: Kit.faded(shadow.color, Math.min(1, shadow.strength * 1.5))
        Accessible.ignored: true
    }
}
