import Voxquill.Kit
import Voxquill.Home
import QtQuick

// Four bars for the levels B1 to C2: the person's level in the accent with a dot above it, the
// levels below it reached, the ones above it ahead. Decorative for screen readers: the level is
// read from the text beside it.
Item {
    id: bars

    // One row per bar (HomeModel.levelBars).
    required property LevelBarRows levels

    implicitWidth: 4 * 9 + 3 * 3
    implicitHeight: 50
    Accessible.ignored: true

    Row {
        anchors.bottom: parent.bottom
        spacing: 3
        Repeater {
            model: bars.levels
            delegate: Item {
                id: slot
                required property int barHeight
                required property string fill
                required property bool dot
                width: 9
                height: 50
                Rectangle {
                    objectName: "levelBar"
                    anchors.bottom: parent.bottom
                    width: 9
                    height: slot.barHeight
                    radius: 2
                    color: slot.fill === "current" ? Frame.accent
                         : slot.fill === "reached" ? Frame.levelReached
                                                             : Frame.levelAhead
                }
                Rectangle {
                    objectName: "levelDot"
                    visible: slot.dot
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: parent.height - slot.barHeight - 2 - height
                    width: 8
                    height: 8
                    radius: 4
                    color: Frame.poppy
                }
            }
        }
    }
}
