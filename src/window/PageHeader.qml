import QtQuick
import Voxquill

// A page's header: the title, an optional short detail beside it, and trailing controls. Long
// texts are cut to one line rather than pushing the trailing controls out.
Item {
    id: header

    property string title
    property string detail
    default property alias trailing: trailingRow.data

    implicitHeight: Math.max(titleText.implicitHeight, trailingRow.implicitHeight) + 22

    Text {
        id: titleText
        anchors { left: parent.left; top: parent.top }
        width: Math.min(implicitWidth, header.width - trailingRow.width - 8 - (detailText.visible ? detailText.width + 10 : 0))
        text: header.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Frame.nav.family
        font.pixelSize: 22
        font.weight: Font.DemiBold
        color: Frame.ink
    }
    Text {
        id: detailText
        visible: header.detail.length > 0
        anchors { left: titleText.right; leftMargin: 10; baseline: titleText.baseline }
        width: Math.min(implicitWidth, Math.max(0, header.width - titleText.width - 10 - trailingRow.width - 8))
        text: header.detail
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Frame.nav.family
        font.pointSize: 12.5 * 0.75
        color: Frame.muted
    }
    Row {
        id: trailingRow
        anchors { right: parent.right; verticalCenter: titleText.verticalCenter }
        spacing: 8
    }
}
