import QtQuick
import Voxquill.Kit
import Voxquill.Findings

// The chip of one coach finding: the kind's name (`label`, localised by the caller) and, with
// `showFix`, a dot and the change in a few words: a gap's before and after either side of an arrow,
// any other kind's change widened in `context` (the sentence it comes from), shaped by its `form`
// and cut to three words of context a side (struck words struck through, added ones underlined).
// Coloured by kind when `tinted` (a gap chip always keeps its own colours), else in the
// vocabulary colours.
Rectangle {
    id: chip

    property string kind: "vocabulary"
    property string label
    property string before
    property string after
    // The coach's preferred short form ("inline", "say", "swap"), or empty.
    property string form
    // The sentence the finding comes from, or empty.
    property string context
    property bool tinted: true
    property bool showFix: false
    readonly property color ink: Kit.tipInk(kind, tinted)
    readonly property font face: Kit.systemFont(12)
    readonly property var brief: showFix ? Briefs.compact(kind, before, after, form, context) : ({ words: [], plain: "" })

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
        BriefLineText {
            objectName: "chipBrief"
            visible: chip.showFix
            anchors.verticalCenter: parent.verticalCenter
            brief: chip.brief
            size: 12
            tint: chip.ink
            ink: chip.ink
            muted: Frame.tipBefore
            arrowSize: 8
            spacing: 5
        }
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: label + (showFix ? ": " + brief.plain : "")
}
