import Voxquill.Kit
import QtQuick

// A correction: `before` struck through, an arrow, `after` (semibold in the accent when
// `boldFix`). The three parts wrap as a paragraph of plain texts.
Flow {
    id: line

    property string before
    property string after
    property real size: 13
    property bool boldFix: false
    readonly property font face: Kit.systemFont(size)

    spacing: 0
    KitText {
        objectName: "before"
        width: Math.min(implicitWidth, line.width > 0 ? line.width : implicitWidth)
        text: line.before
        wrapMode: Text.Wrap
        font: Qt.font({ family: line.face.family, pointSize: line.face.pointSize, strikeout: true })
        color: Frame.struck
    }
    KitText {
        text: "  →  "
        font: line.face
        color: Frame.muted
    }
    KitText {
        objectName: "after"
        width: Math.min(implicitWidth, line.width > 0 ? line.width : implicitWidth)
        text: line.after
        wrapMode: Text.Wrap
        font: line.boldFix ? Kit.systemFont(line.size, Font.DemiBold) : line.face
        color: line.boldFix ? Frame.accent : Frame.ink
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: before + " → " + after
}
