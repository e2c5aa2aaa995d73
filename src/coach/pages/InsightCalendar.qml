import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// The last eight weeks as a grid of fourteen day cells a row, earliest first: an active day is
// accented, a day with wins carries a gold dot, and each cell names its day under the pointer.
// `cells` is InsightChart's calendar view.
Item {
    id: calendar

    required property var cells
    readonly property int columns: 14
    readonly property real cell: Math.max(10, (width - (columns - 1) * 4) / columns)

    implicitHeight: grid.implicitHeight

    Grid {
        id: grid
        anchors.horizontalCenter: parent.horizontalCenter
        columns: calendar.columns
        spacing: 4
        Repeater {
            model: calendar.cells
            delegate: Rectangle {
                id: day
                required property var modelData
                objectName: "calendarCell"
                width: calendar.cell
                height: calendar.cell
                radius: 3
                color: modelData.active ? Frame.accentMuted : Frame.soft
                Rectangle {
                    objectName: "winDot"
                    visible: day.modelData.wins
                    anchors.centerIn: parent
                    width: 6
                    height: 6
                    radius: 3
                    color: Frame.winDot
                }
                HoverHandler { id: hover }
                // The day's name may be the service's own text: shown as plain text.
                readonly property PlainToolTip toolTip: PlainToolTip {
                    parent: day
                    visible: hover.hovered
                    delay: 400
                    text: day.modelData.help
                }
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.help
            }
        }
    }
}
