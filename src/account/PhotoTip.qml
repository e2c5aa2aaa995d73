import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The tip beside a new recovery code: take a picture of it.
Row {
    id: tip

    width: parent ? parent.width : implicitWidth
    spacing: 12
    PhoneCameraGlyph {
        objectName: "phoneGlyph"
        width: 34
        height: 40
        anchors.verticalCenter: parent.verticalCenter
    }
    KitText {
        width: tip.width - 34 - tip.spacing
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId("account.saveCode.photo")
        size: 13.5
        color: Frame.text3
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
