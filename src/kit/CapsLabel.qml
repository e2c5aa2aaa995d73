import Voxquill
import QtQuick

// An upper-case group label. `text` is shown upper-cased, never looked up as a key.
Text {
    property string caption

    text: Kit.caps(caption)
    textFormat: Text.PlainText
    font: Qt.font({ family: Frame.caps.family, pointSize: Frame.caps.pointSize, weight: Frame.caps.weight,
                    letterSpacing: 0.7, hintingPreference: Font.PreferNoHinting })
    color: Frame.muted
    maximumLineCount: 1
    elide: Text.ElideRight
    Accessible.role: Accessible.StaticText
    Accessible.name: caption
}
