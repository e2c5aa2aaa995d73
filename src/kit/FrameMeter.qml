import Voxquill.Kit
import QtQuick

// A horizontal progress bar `height` points tall; `fraction` is clamped to 0...1.
Item {
    id: meter

    property real fraction: 0
    readonly property real shown: Kit.meterFraction(fraction)

    implicitHeight: 6
    implicitWidth: 120

    Rectangle {
        objectName: "track"
        anchors.fill: parent
        radius: height / 2
        color: Frame.soft
    }
    Rectangle {
        objectName: "fill"
        width: meter.width * meter.shown
        height: meter.height
        radius: height / 2
        color: Frame.accent
        visible: width > 0
    }
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Math.round(shown * 100) + "%"
}
