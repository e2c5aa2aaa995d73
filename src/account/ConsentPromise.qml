import Voxquill
import QtQuick

// One promise of the consent sheet: its symbol, then its line (one line, shrinking to 0.7 of
// `size` before it is cut).
Row {
    id: promise

    property string symbol
    property string key
    property real size: 14.5

    spacing: 10
    Symbol {
        width: 20
        name: promise.symbol
        size: 14
        font.weight: Font.Medium
        color: Frame.accent
        anchors.verticalCenter: parent.verticalCenter
    }
    KitText {
        width: promise.width - 30
        text: qsTrId(promise.key)
        size: promise.size
        weight: Font.DemiBold
        color: Frame.text2
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.floor(promise.size * 0.7)
        elide: Text.ElideRight
        maximumLineCount: 1
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
