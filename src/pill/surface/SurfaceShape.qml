import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The bottom surface's one morphing body, drawn from the animator's nine values: the nearly opaque
// glass with its hairline and soft shadow, the celebration wash, the green all-clear disc and the
// resting sliver's edge line, all in one rounded outline whose corner is half its smaller side.
// The body stands on `baselineY` with its middle `values.offsetX` from `centerX`; what goes on it is
// laid in `body` (its current size) by the view that owns it. The body itself takes no clicks.
Item {
    id: root

    required property SurfaceAnimator values
    // The panel's centre line and the baseline the surface stands on.
    property real centerX: width / 2
    property real baselineY: height
    // Drawn flat: an opaque fill, no shadow.
    property bool flat: false

    readonly property Item body: shapeBody
    readonly property color glass: BrandPalette.valueIn("pillGlass", BrandPalette.dark)

    function clamp01(x) {
        return Math.max(0, Math.min(1, x));
    }

    SurfaceShadow {
        id: shadow
        objectName: "surfaceShadow"
        visible: !root.flat && shapeBody.visible
        radius: root.values.radius
        blur: 6
        color: Kit.faded(Frame.shadow, 0.15)
        x: shapeBody.x - reach
        y: shapeBody.y - reach + 2
        width: shapeBody.width + 2 * reach
        height: shapeBody.height + 2 * reach
        opacity: shapeBody.opacity
    }

    Item {
        id: shapeBody
        objectName: "surfaceBody"
        x: root.centerX + root.values.offsetX - width / 2
        y: root.baselineY - height
        width: root.values.drawnWidth
        height: root.values.drawnHeight
        opacity: root.clamp01(root.values.visible)
        visible: opacity > 0 && width > 0 && height > 0

        readonly property real radius: root.values.radius

        Rectangle {
            objectName: "surfaceFill"
            anchors.fill: parent
            radius: shapeBody.radius
            color: Kit.faded(root.glass, root.flat ? 1 : 0.92)
            opacity: root.clamp01(1 - root.values.coin)
        }
        Rectangle {
            objectName: "surfaceWash"
            anchors.fill: parent
            radius: shapeBody.radius
            color: BrandPalette.valueIn("surfaceWash", BrandPalette.dark)
            opacity: root.clamp01(root.values.celebrate)
            visible: opacity > 0
        }
        Rectangle {
            objectName: "surfaceCoin"
            anchors.fill: parent
            radius: shapeBody.radius
            color: BrandPalette.valueIn("surfaceCoin", BrandPalette.dark)
            opacity: root.clamp01(root.values.coin)
            visible: opacity > 0
        }
        Rectangle {
            objectName: "surfaceHairline"
            anchors.fill: parent
            radius: shapeBody.radius
            color: "transparent"
            border.width: 0.5
            border.color: Kit.faded(BrandPalette.ink, 0.12)
            opacity: root.clamp01(1 - root.values.coin) * root.clamp01(1 - root.values.sliver)
            visible: opacity > 0
        }
        Rectangle {
            objectName: "surfaceSliverEdge"
            anchors.fill: parent
            radius: shapeBody.radius
            color: "transparent"
            border.width: 1
            border.color: Kit.faded(BrandPalette.valueIn("surfaceSliverEdge", BrandPalette.dark),
                                    BrandPalette.dark ? 0.30 : 0.32)
            opacity: root.clamp01(root.values.sliver)
            visible: opacity > 0
        }
    }
}
