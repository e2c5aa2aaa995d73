import Voxquill.Kit
import QtQuick
import QtQuick.Layouts

// A settings row: the title (and its detail, when there is one) on the leading side, `trailing`
// at the end of the line, and `below` under it. 14 points above and below, none at the sides.
Item {
    id: row

    property string title
    property string detail
    property alias trailing: trailingSlot.data
    property alias below: belowSlot.data

    implicitWidth: lines.implicitWidth
    implicitHeight: lines.implicitHeight + 28
    width: parent ? parent.width : implicitWidth

    ColumnLayout {
        id: lines
        y: 14
        width: row.width
        spacing: 10

        RowLayout {
            spacing: 16
            Layout.fillWidth: true

            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                KitText {
                    objectName: "title"
                    text: row.title
                    font: Frame.rowTitle
                    color: Frame.ink
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                }
                KitText {
                    objectName: "detail"
                    visible: row.detail.length > 0
                    text: row.detail
                    font: Frame.rowDetail
                    color: Frame.text3
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
            Item {
                id: trailingSlot
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
                Layout.alignment: Qt.AlignVCenter
            }
        }
        Item {
            id: belowSlot
            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            Layout.fillWidth: true
        }
    }
    Accessible.role: Accessible.Grouping
    Accessible.name: title
    Accessible.description: detail
}
