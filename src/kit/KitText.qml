import Voxquill.Kit
import QtQuick as Quick

// The kit's text, which every view draws its words with: plain text (never read as markup) in the
// system face at `size` design points and `weight`, in the ink colour. `serif` takes the serif
// face instead; a named style of the tokens (`font: Frame.rowTitle`, `font: Style.caption`) may
// stand in for size and weight. (QtQuick is imported under a name: Qt 6.4 resolves a bare `Text`
// in this file to the file's own type.)
Quick.Text {
    property real size: 13
    property int weight: Quick.Font.Normal
    property bool serif: false

    textFormat: Quick.Text.PlainText
    font: serif ? Kit.serifFont(size, weight) : Kit.systemFont(size, weight)
    color: Frame.ink
}
