import QtQuick
import QtQuick.Controls
import Voxquill.Kit
import Voxquill.Window

// A habit of the learning summary in the sidebar: its disc with the label's first letter and, in
// the wide form, the label and what `trailing` shows (this week's count, or the weeks clean).
// Its tooltip is always the label.
KitButton {
    id: row

    property string label
    property string glyph
    property color dot
    property bool fixed: false
    property bool collapsed: false
    property bool selected: false
    default property alias trailing: trailingSlot.data

    leftPadding: collapsed ? 0 : 9
    rightPadding: leftPadding
    topPadding: 6
    bottomPadding: 6
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label

    // The label comes from the service: shown as plain text. (Held in a property: the row's own
    // children go to its trailing slot.)
    readonly property PlainToolTip toolTip: PlainToolTip {
        objectName: "habitToolTip"
        parent: row
        visible: row.hovered
        text: row.label
    }

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: Math.max(16, content.implicitHeight)
        Row {
            id: content
            x: row.collapsed ? Math.round((parent.width - width) / 2) : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 9
            Rectangle {
                objectName: "habitDisc"
                width: 16
                height: 16
                radius: 8
                anchors.verticalCenter: parent.verticalCenter
                color: row.dot
                KitText {
                    anchors.centerIn: parent
                    text: row.glyph
                    serif: true
                    size: 9.5
                    weight: Font.Bold
                    color: row.fixed ? Frame.accent : "white"
                    Accessible.ignored: true
                }
            }
            KitText {
                visible: !row.collapsed
                width: Math.max(0, row.availableWidth - 16 - content.spacing * 2 - trailingSlot.width)
                anchors.verticalCenter: parent.verticalCenter
                text: row.label
                size: 13
                color: row.fixed ? Frame.text3 : Frame.ink
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Item {
                id: trailingSlot
                visible: !row.collapsed
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height
            }
        }
    }
    background: SidebarRowFill {
        selected: row.selected
        hovering: row.hovered
    }
}
