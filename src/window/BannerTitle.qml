import QtQuick
import Voxquill

// A banner's title in the serif face, wrapping onto as many lines as it needs. `styled` texts
// come from PageText.accented(key): a localised text whose emphasised words take the accent.
Text {
    property real size: 26
    property bool styled: false

    textFormat: styled ? Text.StyledText : Text.PlainText
    wrapMode: Text.WordWrap
    font.family: Frame.sheetTitle.family
    font.pixelSize: size
    color: Frame.ink
    bottomPadding: 6
}
