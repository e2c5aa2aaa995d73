import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// Words with a little emphasis (StyledRuns::words), wrapping like a paragraph: each piece plain
// text, strong pieces bold, underlined ones underlined, all in `color`. Named for screen readers
// by `plain`.
FlowLayout {
    id: paragraph

    property var words: []
    property string plain
    property real size: 12
    property color color: BrandPalette.ink

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: plain

    TextMetrics {
        id: space
        font: Kit.systemFont(paragraph.size)
        text: " "
    }

    Repeater {
        model: paragraph.words
        Row {
            id: word
            required property var modelData
            Repeater {
                model: word.modelData.pieces
                KitText {
                    required property var modelData
                    text: modelData.text
                    font: {
                        const f = Kit.systemFont(paragraph.size, modelData.strong ? Font.Bold : Font.Normal)
                        f.underline = modelData.underline
                        return f
                    }
                    color: paragraph.color
                    Accessible.ignored: true
                }
            }
            Item {
                visible: word.modelData.space
                width: space.advanceWidth
                height: 1
            }
        }
    }
}
