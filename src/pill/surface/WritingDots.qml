import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// Three grass dots bouncing in turn while a take is written: each rises for 0.385 s, falls for
// 0.385 s and rests for 0.33 s of a 1.1 s cycle, 0.18 s behind the one before; redrawn at 30 Hz.
Row {
    id: dots

    property bool running: false
    property real t: 0

    spacing: 2
    Accessible.ignored: true

    // How far dot `i` is up its bounce at time `t`, 0...1.
    function lift(i) {
        const x = (t - 0.18 * i) / 1.1;
        const q = x - Math.trunc(x);
        return q < 0.35 ? q / 0.35 : q < 0.7 ? (0.7 - q) / 0.35 : 0;
    }

    Timer {
        interval: 33
        repeat: true
        running: dots.running
        onTriggered: dots.t = Date.now() / 1000
    }
    Repeater {
        model: 3
        delegate: Rectangle {
            id: dot
            required property int index
            readonly property real a: dots.lift(index)
            width: 3
            height: 3
            radius: 1.5
            color: BrandPalette.grass
            opacity: 0.35 + 0.65 * a
            transform: Translate { y: -1.5 * dot.a }
        }
    }
}
