import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// A small dot that breathes while a status is under way: it swells and brightens and settles
// again once every 1.8 s. Still (the status line empty, motion reduced or drawn flat) it stands
// full and bright. A decoration: screen readers skip it.
Item {
    id: dot

    property bool active: true
    // Drawn as a still picture.
    property bool flat: false
    // A time in seconds that draws the breath of that moment and runs no clock of its own; NaN:
    // the dot keeps its own time.
    property real clock: NaN

    readonly property bool still: flat || !active || Motion.reduced
    property real ownTime: 0
    readonly property bool clocked: !isNaN(clock)
    readonly property real breath: clocked ? (1 - Math.cos(2 * Math.PI * (clock % 1.8) / 1.8)) / 2
                                 : still ? 1 : (1 - Math.cos(2 * Math.PI * (ownTime % 1.8) / 1.8)) / 2

    implicitWidth: 6
    implicitHeight: 6
    Accessible.ignored: true

    Rectangle {
        objectName: "breathingDot"
        anchors.fill: parent
        radius: width / 2
        color: BrandPalette.valueIn("statusDot", BrandPalette.dark)
        opacity: 0.35 + 0.65 * dot.breath
        scale: 0.8 + 0.3 * dot.breath
    }
    FrameAnimation {
        running: !dot.still && !dot.clocked && dot.visible
        onTriggered: dot.ownTime = (dot.ownTime + frameTime) % 1.8
    }
}
