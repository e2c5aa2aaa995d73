import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// Text with strong runs laid out word by word, wrapping onto rows: each piece (from CoachCard's
// pieces) is its own plain text, so nothing of the person's or the service's words is read as
// markup. Screen readers read `plain`, the whole text.
Flow {
    id: runs

    property var pieces: []
    property string plain: ""
    property real size: 13
    property color color: Frame.ink
    property color strongColor: color
    property int strongWeight: Font.Bold

    TextMetrics {
        id: space
        font: Kit.systemFont(runs.size)
        text: " "
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: plain

    Repeater {
        model: runs.pieces
        Item {
            id: piece
            required property var modelData
            // A line break takes the whole row, with no height of its own.
            width: modelData.lineBreak ? runs.width : word.implicitWidth + (modelData.gap ? space.advanceWidth : 0)
            height: modelData.lineBreak ? 0 : word.implicitHeight
            KitText {
                id: word
                visible: !piece.modelData.lineBreak
                text: piece.modelData.text
                size: runs.size
                weight: piece.modelData.strong ? runs.strongWeight : Font.Normal
                color: piece.modelData.strong ? runs.strongColor : runs.color
                Accessible.ignored: true
            }
        }
    }
}
