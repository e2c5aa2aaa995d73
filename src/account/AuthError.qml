import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The last failure of a screen's request, under its fields; nothing at all without one.
KitText {
    id: line

    property string message: ""

    visible: message.length > 0
    height: visible ? implicitHeight : 0
    width: parent ? parent.width : implicitWidth
    text: message
    size: 12.5
    color: Frame.danger
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
