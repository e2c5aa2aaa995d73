import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Shapes

// The walkthrough's success mark, 96 points square: a soft halo, a ring drawn round from the top
// clockwise and a tick drawn inside it, the whole scaled by its pop; every value comes from
// `motion`. A decoration: the celebration's texts say what it means.
Item {
    id: mark

    required property FinishMotion motion

    implicitWidth: 96
    implicitHeight: 96
    width: 96
    height: 96
    scale: motion.pop
    Accessible.ignored: true

    Rectangle {
        objectName: "successHalo"
        anchors.fill: parent
        radius: width / 2
        color: Kit.faded(BrandPalette.primary, 0.12)
        opacity: mark.motion.halo
    }
    Shape {
        objectName: "successRing"
        anchors.fill: parent
        antialiasing: true
        visible: mark.motion.ring > 0
        ShapePath {
            fillColor: "transparent"
            strokeColor: BrandPalette.primary
            strokeWidth: 5
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.MiterJoin
            PathAngleArc {
                centerX: 48
                centerY: 48
                radiusX: 48
                radiusY: 48
                startAngle: -90
                sweepAngle: 360 * mark.motion.ring
            }
        }
    }
    TickShape {
        objectName: "successTick"
        x: 28.8
        y: 28.8
        width: 38.4
        height: 38.4
        trim: mark.motion.tick
        ink: BrandPalette.primary
        lineWidth: 7
    }
}
