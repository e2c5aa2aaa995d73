import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// The coach's answer on its way: three dots, 5 points each, whose strength cycles between 0.35 and
// 1 over 1.6 s, each 0.6 radians behind the one before. Named for screen readers.
Row {
    id: dots

    property color tint: BrandPalette.ink
    property real phase: 0

    spacing: 4
    height: 5
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTrId("pill.chat.thinking")

    Repeater {
        model: 3
        Rectangle {
            required property int index
            width: 5
            height: 5
            radius: 2.5
            color: dots.tint
            opacity: Math.abs(Math.sin(index * 0.6 + dots.phase)) * 0.65 + 0.35
            Accessible.ignored: true
        }
    }

    // An endless animation: it keeps its own pace.
    NumberAnimation on phase {
        from: 0
        to: 2 * Math.PI
        duration: 1600
        loops: Animation.Infinite
        running: dots.visible
    }
}
