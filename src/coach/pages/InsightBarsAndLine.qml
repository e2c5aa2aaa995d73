import QtQuick
import QtQuick.Shapes
import Voxquill.Kit
import Voxquill.Coach

// A day series drawn as bars of its first quantity with a line of its second over the same days:
// the latest bar accented, the line's latest point marked and its value written above it, and a
// legend below. `view` is InsightChart's bars-and-line view; heights are fractions of the axis.
Column {
    id: chart

    required property var view
    readonly property var bars: view.bars || []
    readonly property var line: view.line || []
    readonly property var mark: view.mark

    spacing: 8

    Item {
        id: area
        objectName: "barsAndLine"
        width: parent.width
        height: 170

        readonly property real gutter: 30
        readonly property real plotTop: 16
        readonly property real plotHeight: height - plotTop - 18
        readonly property real slot: (width - gutter) / Math.max(1, chart.bars.length)
        function xOf(bar) { return gutter + slot * (bar + 0.5) }
        function yOf(fraction) { return plotTop + plotHeight * (1 - fraction) }

        Repeater {
            model: chart.view.ticks || []
            delegate: Item {
                required property var modelData
                Rectangle {
                    x: area.gutter
                    y: area.yOf(parent.modelData.y)
                    width: area.width - area.gutter
                    height: 1
                    color: Frame.line
                }
                KitText {
                    width: area.gutter - 6
                    y: area.yOf(parent.modelData.y) - height / 2
                    horizontalAlignment: Text.AlignRight
                    text: parent.modelData.text
                    size: 10
                    color: Frame.faint
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Repeater {
            model: chart.bars
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: "chartBar"
                width: Math.max(2, area.slot * 0.62)
                height: area.plotHeight * modelData.height
                x: area.xOf(index) - width / 2
                y: area.plotTop + area.plotHeight - height
                radius: 2
                color: modelData.accent ? Frame.accentMuted : Frame.chartFill
            }
        }
        Shape {
            anchors.fill: parent
            visible: chart.line.length > 1
            ShapePath {
                strokeColor: Frame.slipLine
                strokeWidth: 2
                fillColor: "transparent"
                joinStyle: ShapePath.RoundJoin
                capStyle: ShapePath.RoundCap
                PathPolyline {
                    path: chart.line.map(p => Qt.point(area.xOf(p.x), area.yOf(p.y)))
                }
            }
        }
        Rectangle {
            objectName: "chartMark"
            visible: !!chart.mark
            width: 6
            height: 6
            radius: 3
            x: chart.mark ? area.xOf(chart.mark.bar) - 3 : 0
            y: chart.mark ? area.yOf(chart.mark.y) - 3 : 0
            color: Frame.slipLine
        }
        KitText {
            objectName: "chartMarkValue"
            visible: !!chart.mark
            x: chart.mark ? Math.max(0, area.xOf(chart.mark.bar) + 3 - width) : 0
            y: chart.mark ? area.yOf(chart.mark.y) - 5 - height : 0
            text: chart.mark ? chart.mark.text : ""
            size: 10.5
            weight: Font.DemiBold
            color: Frame.slipLine
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            model: chart.view.xLabels || []
            delegate: KitText {
                required property var modelData
                x: Math.min(area.width - width, Math.max(area.gutter, area.xOf(modelData.bar) - width / 2))
                y: area.height - height
                text: modelData.text
                size: 10
                color: Frame.faint
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14
        Repeater {
            model: [{ name: chart.view.barName || "", bar: true }, { name: chart.view.lineName || "", bar: false }]
            delegate: Row {
                required property var modelData
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.modelData.bar ? 10 : 14
                    height: parent.modelData.bar ? 10 : 3
                    radius: 1
                    color: parent.modelData.bar ? Frame.chartFill : Frame.slipLine
                }
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData.name
                    size: 12
                    color: Frame.text3
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
