import QtQuick
import QtQuick.Shapes
import Voxquill

// A card's dwell countdown as a small pie ring: a faint rim with the share of the dwell still left
// filled clockwise from the top. It follows each new value by itself. Screen readers read it as a
// progress bar whose value is its whole seconds left.
LevelItem {
    id: ring

    // Share of the dwell left, 1 to 0, and the seconds it stands for.
    property real fraction: 1
    property real secondsLeft: 0
    // Diameter in points.
    property real size: 12
    property color tint: Kit.faded(BrandPalette.ink, 0.55)

    readonly property real shown: Math.max(0, Math.min(1, fraction))
    readonly property real centre: size / 2
    readonly property real rim: Math.max(1, size / 10)

    // Whole seconds left, as a screen reader reads them, out of those of the whole dwell.
    readonly property int seconds: Math.ceil(Math.max(0, secondsLeft))
    name: Texts.format("pill.countdown %lld", [seconds])
    value: seconds
    minimum: 0
    maximum: shown > 0 ? Math.max(seconds, Math.round(secondsLeft / shown)) : seconds

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        objectName: "ringRim"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: ring.rim
        border.color: Kit.faded(ring.tint, 0.35)
    }
    Shape {
        objectName: "ringSlice"
        anchors.fill: parent
        visible: ring.shown > 0
        ShapePath {
            fillColor: ring.tint
            strokeColor: "transparent"
            strokeWidth: 0
            startX: ring.centre
            startY: ring.centre
            PathAngleArc {
                centerX: ring.centre
                centerY: ring.centre
                radiusX: ring.centre - 2 * ring.rim
                radiusY: ring.centre - 2 * ring.rim
                startAngle: -90
                sweepAngle: 360 * ring.shown
            }
            PathLine {
                x: ring.centre
                y: ring.centre
            }
        }
    }

    Accessible.role: Accessible.ProgressBar
    Accessible.name: name
}
