import QtQuick
import QtQuick.Controls
import Voxquill.Kit
import Voxquill.Window

// A row of the sidebar that goes somewhere: its symbol and, in the wide form, its title. `small`
// rows sit at the sidebar's foot. Collapsed, the symbol is centred and the title is its tooltip.
KitButton {
    id: row

    property string title
    property string symbol
    property bool collapsed: false
    property bool selected: false
    property bool small: false

    readonly property color ink: small ? Frame.text2 : Frame.ink

    leftPadding: collapsed ? 0 : (small ? 9 : 8)
    rightPadding: leftPadding
    topPadding: small ? 5 : 7
    bottomPadding: topPadding
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: title

    ToolTip.visible: collapsed && hovered
    ToolTip.delay: 600
    ToolTip.text: title

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        Row {
            id: content
            x: row.collapsed ? Math.round((parent.width - width) / 2) : 0
            width: row.collapsed ? implicitWidth : parent.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: row.small ? 9 : 10
            Symbol {
                width: 16
                anchors.verticalCenter: parent.verticalCenter
                name: row.symbol
                size: row.small ? 12 : 13.5
                color: row.ink
            }
            KitText {
                objectName: "navTitle"
                visible: !row.collapsed
                width: Math.max(0, content.width - 16 - content.spacing)
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                font: row.small ? Frame.navSmall : Frame.nav
                color: row.ink
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
    background: SidebarRowFill {
        selected: row.selected
        hovering: row.hovered
    }
}
