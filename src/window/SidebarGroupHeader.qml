import QtQuick
import Voxquill.Kit
import Voxquill.Window

// The title over a group of the sidebar's habits, with the all-habits link when `link` holds;
// collapsed, a hairline in its place.
Item {
    id: header

    property string title
    property bool link: false
    property bool collapsed: false

    signal allHabits()

    implicitHeight: collapsed ? 21 : wide.implicitHeight + 16 + 5

    Rectangle {
        visible: header.collapsed
        x: 8
        y: 10
        width: header.width - 16
        height: 1
        color: Frame.navRule
    }
    Row {
        id: wide
        visible: !header.collapsed
        x: 9
        y: 16
        width: header.width - 18
        CapsLabel {
            id: caption
            caption: header.title
            width: Math.min(implicitWidth, wide.width - (allLink.visible ? allLink.width + 4 : 0))
        }
        Item {
            width: Math.max(4, wide.width - caption.width - (allLink.visible ? allLink.width : 0))
            height: 1
        }
        KitButton {
            id: allLink
            objectName: "allHabitsLink"
            visible: header.link
            Accessible.role: Accessible.Link
            Accessible.name: qsTrId("frame.sidebar.allHabits")
            onClicked: header.allHabits()
            contentItem: KitText {
                text: qsTrId("frame.sidebar.allHabits")
                size: 11
                weight: Font.Medium
                color: Frame.accent
            }
            background: null
            LinkPointer { }
        }
    }
}
