import QtQuick
import Voxquill

// One symbol of the kit's icon face, by name. (The kit's own `Symbol` item cannot be used as a
// QML type: the name is taken by JavaScript's global Symbol, so the engine refuses it.)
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
