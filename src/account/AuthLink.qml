import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The link under a screen's action: an optional prompt, then the link itself.
Item {
    id: row

    property string prompt: ""
    property string link: ""

    signal activated

    width: parent ? parent.width : implicitWidth
    implicitHeight: words.implicitHeight
    Row {
        id: words
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        KitText {
            visible: row.prompt.length > 0
            text: row.prompt
            size: 13.5
            color: Frame.text3
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PlainLink {
            objectName: "authLink"
            text: row.link
            size: 13.5
            weight: Font.DemiBold
            color: Frame.accent
            anchors.verticalCenter: parent.verticalCenter
            onClicked: row.activated()
        }
    }
}
