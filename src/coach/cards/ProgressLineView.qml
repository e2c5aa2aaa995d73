import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// The line that acknowledges the English words the speaker already used: a tick and its sentence,
// in the primary colour, wrapping.
Row {
    id: progress

    property string text
    property real quote: 15

    spacing: 5
    Symbol {
        name: "checkmark"
        size: progress.quote - 2.5
        font.weight: Font.Bold
        color: BrandPalette.primary
        anchors.baseline: sentence.baseline
    }
    KitText {
        id: sentence
        width: progress.width - 30
        text: progress.text
        size: progress.quote - 0.5
        weight: Font.Medium
        color: BrandPalette.primary
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
