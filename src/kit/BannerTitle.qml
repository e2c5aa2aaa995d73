import Voxquill.Kit
import QtQuick

// A banner's title in the serif face, wrapping onto as many lines as it needs. `styled` texts
// come from PageText.accented(key): a localised text whose emphasised words take the accent.
KitText {
    property bool styled: false

    size: 26
    serif: true
    textFormat: styled ? Text.StyledText : Text.PlainText
    wrapMode: Text.WordWrap
    bottomPadding: 6
}
