import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// A habit's weekly chart: a bar per week for its rate, this week's in the accent, with the rate
// above each bar and the week's day under it.
Column {
    id: chart

    required property CoachRows weeks

    spacing: 4

    Row {
        id: bars
        width: chart.width
        height: 96
        spacing: 6
        readonly property real column: (width - spacing * Math.max(0, chart.weeks.count - 1))
                                       / Math.max(1, chart.weeks.count)
        Repeater {
            model: chart.weeks
            delegate: Column {
                required property string value
                required property real barHeight
                required property bool current
                required property real barOpacity
                width: bars.column
                anchors.bottom: parent.bottom
                spacing: 3
                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: parent.value
                    size: 10
                    color: Frame.habitCount
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Item {
                    objectName: "weekBar"
                    width: parent.width
                    height: parent.barHeight
                    opacity: parent.barOpacity
                    clip: true
                    // Round at the top only: the lower half of a taller rounded shape is cut off.
                    Rectangle {
                        width: parent.width
                        height: parent.height + 3
                        radius: 3
                        color: parent.parent.current ? Frame.accent : Frame.chartFill
                    }
                }
            }
        }
    }
    Rectangle { width: chart.width; height: 1; color: Frame.soft }
    Row {
        width: chart.width
        spacing: 6
        Repeater {
            model: chart.weeks
            delegate: KitText {
                required property string day
                width: bars.column
                horizontalAlignment: Text.AlignHCenter
                text: day
                size: 10
                color: Frame.faint
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
