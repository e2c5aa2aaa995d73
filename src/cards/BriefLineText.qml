import QtQuick
import Voxquill

// One brief on one line: context, the struck words, an arrow and the fix, and more context.
// Every part is plain text.
Row {
    id: line

    property string lead
    property string struck
    property string fix
    property string tail
    property bool strikes: true
    property real size: 12
    property color tint: BrandPalette.ink
    property color ink: BrandPalette.ink
    property color muted: BrandPalette.ink
    property real arrowSize: 9

    spacing: 5

    KitText {
        visible: text.length > 0
        text: line.lead
        size: line.size
        color: line.ink
        elide: Text.ElideLeft
    }
    KitText {
        objectName: "struck"
        visible: text.length > 0
        text: line.struck
        size: line.size
        color: line.muted
        font: {
            const f = Kit.systemFont(line.size)
            f.strikeout = line.strikes
            return f
        }
    }
    Symbol {
        visible: line.struck.length > 0 && line.fix.length > 0
        name: "arrow.right"
        size: line.arrowSize
        color: line.muted
        anchors.verticalCenter: parent.verticalCenter
    }
    KitText {
        objectName: "fix"
        visible: text.length > 0
        text: line.fix
        size: line.size
        weight: Font.Medium
        color: line.tint
    }
    KitText {
        visible: text.length > 0
        text: line.tail
        size: line.size
        color: line.ink
    }
}
