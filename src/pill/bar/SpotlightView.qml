import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The spotlight's window: the dim with its holes and, during a drag, the bar's mark on a small
// tile lifted to the pointer. Decorative: it never takes a click and the bar says where it is.
Item {
    id: root

    required property BarSpotlight spotlight

    opacity: spotlight.alpha
    Accessible.ignored: true

    SpotlightDim {
        anchors.fill: parent
        spotlight: root.spotlight
        opacity: root.spotlight.holesOpacity
    }

    // The mark, drawn at its lifted size and scaled, so it is painted once.
    Item {
        id: mark

        readonly property real size: root.spotlight.markSize

        visible: root.spotlight.dragging && size > 0
        x: root.spotlight.markCenter.x - width / 2
        y: root.spotlight.markCenter.y - height / 2
        width: 36
        height: 36
        scale: size / 36
        opacity: root.spotlight.markAlpha

        // Black at 30 %, 7 points soft, 4 points down.
        SoftShadow {
            anchors.fill: parent
            radius: 9
            blur: 7
            offsetY: 4
            strength: 0.3
            color: Frame.shadow
        }
        Rectangle {
            anchors.fill: parent
            radius: 9
            color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        }
        MarkGlyph {
            x: 6
            y: 6
            width: 24
            height: 24
            color: BrandPalette.primary
        }
    }
}
