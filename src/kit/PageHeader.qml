import Voxquill.Kit
import QtQuick

// A page's header: the title, an optional short detail beside it, and trailing controls. Long
// texts are cut to one line rather than pushing the trailing controls out.
Item {
    id: header

    property string title
    property string detail
    default property alias trailing: trailingRow.data

    implicitHeight: Math.max(titleText.implicitHeight, trailingRow.implicitHeight) + 22
    // The room beside the trailing controls; the title keeps at least half of it, the detail
    // takes what the title leaves.
    readonly property real room: header.width - trailingRow.width - 8

    KitText {
        id: titleText
        anchors { left: parent.left; top: parent.top }
        width: Math.min(implicitWidth, Math.max(header.room / 2,
                                                header.room - (detailText.visible ? detailText.implicitWidth + 10 : 0)))
        text: header.title
        elide: Text.ElideRight
        maximumLineCount: 1
        size: 22
        weight: Font.DemiBold
        color: Frame.ink
    }
    KitText {
        id: detailText
        visible: header.detail.length > 0
        anchors { left: titleText.right; leftMargin: 10; baseline: titleText.baseline }
        width: Math.min(implicitWidth, Math.max(0, header.room - titleText.width - 10))
        text: header.detail
        elide: Text.ElideRight
        maximumLineCount: 1
        size: 12.5
        color: Frame.muted
    }
    Row {
        id: trailingRow
        anchors { right: parent.right; verticalCenter: titleText.verticalCenter }
        spacing: 8
    }
}
