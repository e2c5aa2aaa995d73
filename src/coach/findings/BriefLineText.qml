import QtQuick
import Voxquill.Kit
import Voxquill.Findings

// A brief drawn from its words (BriefText::toVariant): each piece in its ink (the kept context in
// `ink`, the fix and its marks in `tint`, what is taken out in the struck colour, the arrow in
// `muted`), struck through, underlined or in the fix's weight as its piece says. On one line it is
// cut at its end, and a swap is its before, an arrow symbol and its after, before giving up width
// first; with `wraps` the words wrap like a paragraph. Every piece is plain text.
Item {
    id: line

    property var brief: ({ words: [], swap: false, plain: "" })
    property real size: 12
    property color tint: BrandPalette.ink
    property color ink: BrandPalette.ink
    property color muted: BrandPalette.ink
    // The colour of what is taken out; `muted` when not given.
    property color struckInk: muted
    property int fixWeight: Font.Normal
    property real arrowSize: 9
    // The gap either side of a swap's arrow on one line.
    property real spacing: 5
    property bool wraps: false
    // The widest the line may be on one line (it is cut at its end past it).
    property real maximumWidth: Infinity

    readonly property bool swapRow: !wraps && (brief.swap ?? false)
    readonly property real spaceWidth: metrics.advanceWidth

    implicitWidth: wraps ? flow.implicitWidth : Math.min(swapRow ? swapLine.implicitWidth : oneLine.implicitWidth, maximumWidth)
    implicitHeight: wraps ? flow.implicitHeight : swapRow ? swapLine.implicitHeight : oneLine.implicitHeight
    clip: !wraps
    Accessible.role: Accessible.StaticText
    Accessible.name: brief.plain ?? ""

    TextMetrics {
        id: metrics
        font: Kit.systemFont(line.size)
        text: " "
    }

    function inkOf(name) {
        switch (name) {
        case "tint": return line.tint
        case "struck": return line.struckInk
        case "muted": return line.muted
        default: return line.ink
        }
    }
    function fontOf(piece) {
        const f = Kit.systemFont(line.size, piece.fix ? line.fixWeight : Font.Normal)
        f.strikeout = piece.strike
        f.underline = piece.underline
        return f
    }

    component Word: Row {
        id: word
        required property var modelData
        spacing: 0
        Repeater {
            model: word.modelData.pieces
            KitText {
                required property var modelData
                text: modelData.text
                font: line.fontOf(modelData)
                color: line.inkOf(modelData.ink)
                Accessible.ignored: true
            }
        }
        Item {
            visible: word.modelData.space
            width: line.spaceWidth
            height: 1
        }
    }

    // One line, or a paragraph that wraps.
    Row {
        id: oneLine
        objectName: "briefLine"
        visible: !line.wraps && !line.swapRow
        spacing: 0
        Repeater {
            model: oneLine.visible ? line.brief.words : []
            Word {}
        }
    }
    FlowLayout {
        id: flow
        objectName: "briefParagraph"
        visible: line.wraps
        width: line.width
        spacing: 0
        Repeater {
            model: line.wraps ? line.brief.words : []
            Word {}
        }
    }

    // A swap on one line: before (cut first), the arrow, after.
    Row {
        id: swapLine
        objectName: "briefSwap"
        visible: line.swapRow
        spacing: line.spacing
        readonly property real room: line.maximumWidth
        KitText {
            id: swapBefore
            objectName: "swapBefore"
            visible: text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: line.brief.before ?? ""
            font: line.fontOf({ strike: line.brief.beforeStrike ?? false, fix: false, underline: false })
            color: line.struckInk
            maximumLineCount: 1
            elide: Text.ElideRight
            width: Math.max(0, Math.min(implicitWidth, swapLine.room - arrow.width - swapAfter.implicitWidth - 2 * swapLine.spacing))
            Accessible.ignored: true
        }
        Symbol {
            id: arrow
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.right"
            size: line.arrowSize
            font.weight: Font.DemiBold
            color: line.muted
        }
        KitText {
            id: swapAfter
            objectName: "swapAfter"
            visible: text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: line.brief.after ?? ""
            font: Kit.systemFont(line.size, line.fixWeight)
            color: line.tint
            maximumLineCount: 1
            elide: Text.ElideRight
            width: Math.min(implicitWidth, swapLine.room - arrow.width - swapLine.spacing)
            Accessible.ignored: true
        }
    }
}
