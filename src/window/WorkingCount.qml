import QtQuick
import QtQuick.Controls
import Voxquill.Kit
import Voxquill.Window

// A working habit's count this week and, when it had one last week, the arrow of the trend with
// last week's count: fewer in the accent, the same faint, more in bark.
Row {
    id: count

    property string thisWeek
    property string trend
    property string trendText
    property string trendTip

    spacing: 4

    ToolTip.visible: hover.hovered
    ToolTip.delay: 600
    ToolTip.text: trendTip

    HoverHandler {
        id: hover
    }
    KitText {
        objectName: "habitCount"
        text: count.thisWeek
        size: 11.5
        weight: Font.DemiBold
        color: Frame.ink
    }
    KitText {
        objectName: "habitTrend"
        visible: count.trend !== "none"
        text: count.trendText
        size: 11.5
        color: count.trend === "fewer" ? Frame.accent : count.trend === "same" ? Frame.faint : Frame.bark
    }
}
