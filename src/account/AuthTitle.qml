import Voxquill.Kit
import Voxquill.Account
import QtQuick

// A username-account screen's title and, when given, its subtitle.
Column {
    id: block

    property string title: ""
    property string subtitle: ""

    width: parent ? parent.width : implicitWidth
    spacing: 10
    bottomPadding: 24
    KitText {
        width: block.width
        text: block.title
        font: OB.h2
        color: Frame.ink
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    KitText {
        visible: block.subtitle.length > 0
        width: block.width
        text: block.subtitle
        font: OB.sub
        color: Frame.text3
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
