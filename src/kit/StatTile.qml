import Voxquill.Kit
import QtQuick

// A statistic: the figure (in the serif face when `serif`), what it counts, and an optional
// change note in `deltaColor`. Takes the width and height it is given.
Rectangle {
    id: tile

    property string value
    property string label
    property string delta
    property color deltaColor: Frame.accent
    property bool serif: false

    implicitWidth: 180
    implicitHeight: lines.implicitHeight + 28
    radius: 12
    color: Frame.statFill

    Column {
        id: lines
        x: 16
        y: 14
        width: tile.width - 32
        spacing: 4
        KitText {
            objectName: "value"
            width: parent.width
            text: tile.value
            font: tile.serif ? Kit.serifFont(30) : Kit.systemFont(26, Font.DemiBold)
            color: Frame.ink
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.6
        }
        KitText {
            width: parent.width
            text: tile.label
            size: 12.5
            color: Frame.text3
            wrapMode: Text.Wrap
        }
        KitText {
            objectName: "delta"
            visible: tile.delta.length > 0
            topPadding: 2
            width: parent.width
            text: tile.delta
            size: 12
            weight: Font.DemiBold
            color: tile.deltaColor
            wrapMode: Text.Wrap
        }
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: value + " " + label + (delta.length > 0 ? " " + delta : "")
}
