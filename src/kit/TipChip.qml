import Voxquill
import QtQuick

// The chip of one coach finding: the kind's name (`label`, localised by the caller) and, with `showFix`, a dot and the change from
// `before` to `after` (struck before, except for a gap finding). Coloured by kind when `tinted`
// (a gap chip always keeps its own colours), else in the vocabulary colours.
Rectangle {
    id: chip

    property string kind: "vocabulary"
    property string label
    property string before
    property string after
    property bool tinted: true
    property bool showFix: false
    readonly property color ink: Kit.tipInk(kind, tinted)
    readonly property font face: Kit.systemFont(12)

    implicitWidth: line.implicitWidth + 16
    implicitHeight: line.implicitHeight + 4
    radius: 6
    color: Kit.tipFill(kind, tinted)

    Row {
        id: line
        x: 8
        y: 2
        spacing: 5
        KitText {
            objectName: "kind"
            text: chip.label
            font: chip.face
            color: chip.ink
        }
        KitText {
            visible: chip.showFix
            text: "·"
            font: chip.face
            color: chip.ink
        }
        KitText {
            objectName: "before"
            visible: chip.showFix
            text: chip.before
            font: Qt.font({ family: chip.face.family, pointSize: chip.face.pointSize, strikeout: chip.kind !== "gap" })
            color: Frame.tipBefore
            maximumLineCount: 1
        }
        Symbol {
            visible: chip.showFix
            name: "arrow.right"
            size: 8
            color: Frame.tipBefore
            anchors.verticalCenter: parent.verticalCenter
        }
        KitText {
            objectName: "after"
            visible: chip.showFix
            text: chip.after
            font: chip.face
            color: chip.ink
            maximumLineCount: 1
        }
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: label + (showFix ? ": " + before + " → " + after : "")
}
