import QtQuick
import QtQuick.Shapes
import Voxquill.Kit
import Voxquill.Pill

// A card's dwell countdown as a small pie: a faint full disc, and over it the share of the dwell
// still left filled clockwise from the top. Given each new value of the clock, it jumps to its
// fraction and, while the clock runs, empties linearly over the seconds left (with reduced motion
// it only jumps). Screen readers read it as a progress bar whose value is its whole seconds left.
LevelItem {
    id: ring

    // Share of the dwell left, 1 to 0, the seconds it stands for, and whether it counts down.
    property real fraction: 1
    property real secondsLeft: 0
    property bool running: false
    // Diameter in points.
    property real size: 12
    property color tint: BrandPalette.valueIn("countdownInk", BrandPalette.dark)

    // The share drawn now.
    property real shown: 1
    readonly property real centre: size / 2


    function follow() {
        drain.stop();
        shown = Math.max(0, Math.min(1, fraction));
        // A still picture (no pace) shows the fraction as it stands.
        if (running && !Motion.reduced && Motion.pace > 0 && secondsLeft > 0 && shown > 0) {
            drain.duration = secondsLeft * 1000;
            drain.start();
        }
    }
    onFractionChanged: follow()
    onSecondsLeftChanged: follow()
    onRunningChanged: follow()
    Component.onCompleted: follow()
    NumberAnimation {
        id: drain
        target: ring
        property: "shown"
        to: 0
        easing.type: Easing.Linear
    }

    // Whole seconds left, as a screen reader reads them, out of those of the whole dwell.
    readonly property int seconds: Math.ceil(Math.max(0, secondsLeft))
    name: Texts.format("pill.countdown %lld", [seconds])
    value: seconds
    minimum: 0
    maximum: fraction > 0 ? Math.max(seconds, Math.round(secondsLeft / Math.min(1, fraction))) : seconds

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        objectName: "ringTrack"
        anchors.fill: parent
        radius: width / 2
        color: Kit.faded(ring.tint, 0.08)
    }
    Shape {
        objectName: "ringSlice"
        anchors.fill: parent
        visible: ring.shown > 0
        ShapePath {
            fillColor: Kit.faded(ring.tint, 0.35)
            strokeColor: "transparent"
            strokeWidth: 0
            startX: ring.centre
            startY: ring.centre
            PathAngleArc {
                centerX: ring.centre
                centerY: ring.centre
                radiusX: ring.centre
                radiusY: ring.centre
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
