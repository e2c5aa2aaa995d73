import Voxquill.Kit
import Voxquill.Account
import QtQuick

// One promise of the consent sheet: its symbol, then its line, wrapping onto a second line rather
// than being cut.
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
        wrapMode: Text.Wrap
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
