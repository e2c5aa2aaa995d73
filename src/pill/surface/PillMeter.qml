import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The level meter: one bar per level, the newest on the right, each at least 4 points high; a
// meter given fewer levels draws the missing bars at the floor. For screen readers a progress bar
// whose value is the newest level (0 to 1).
LevelItem {
    id: meter

    property var levels: []
    property real level: 0
    property color tint: BrandPalette.primary
    // A tinted meter pulses between full and 0.45 opacity, 0.55 s each way, unless motion is
    // reduced.
    property bool pulsing: false

    readonly property int count: 14
    readonly property real barWidth: 3
    readonly property real gap: 2
    readonly property real floor: 4
    readonly property real tallest: 18

    implicitWidth: count * barWidth + (count - 1) * gap
    implicitHeight: tallest

    MeterBars {
        objectName: "meterBars"
        anchors.fill: parent
        levels: meter.levels
        count: meter.count
        barWidth: meter.barWidth
        gap: meter.gap
        floor: meter.floor
        tallest: meter.tallest
        color: meter.tint
    }

    SequentialAnimation on opacity {
        running: meter.pulsing && !Motion.reduced && meter.visible
        loops: Animation.Infinite
        alwaysRunToEnd: false
        NumberAnimation { from: 1; to: 0.45; duration: 550; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.45; to: 1; duration: 550; easing.type: Easing.InOutQuad }
        onRunningChanged: if (!running) meter.opacity = 1
    }

    name: qsTrId("pill.a11y.level")
    value: level
    Accessible.role: Accessible.ProgressBar
    Accessible.name: name
}
