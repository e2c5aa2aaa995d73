import Voxquill
import QtQuick

// An upper-case group label. `text` is shown upper-cased, never looked up as a key.
Text {
    property string caption

    text: Kit.caps(caption)
    textFormat: Text.PlainText
    font: Frame.caps
    font.letterSpacing: 0.7
    color: Frame.muted
    maximumLineCount: 1
    elide: Text.ElideRight
    Accessible.role: Accessible.StaticText
    Accessible.name: caption
}
