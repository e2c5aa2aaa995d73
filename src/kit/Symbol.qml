import Voxquill.Kit
import QtQuick

// One symbol of the bundled icon face, by the name views use: Symbol { name: "xmark"; size: 10 }.
// `size` is the point size the symbol is asked at; it is decorative for screen readers.
Text {
    property string name
    property real size: 13

    text: Symbols.glyph(name)
    textFormat: Text.PlainText
    font.family: Symbols.family
    font.pixelSize: Math.round(size * 1.15)
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
    Accessible.ignored: true
}
