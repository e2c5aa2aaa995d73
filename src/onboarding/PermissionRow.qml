import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// One permission on the permissions step: its title with a tick once granted, and while it is
// the one being worked on (`open`) the detail under it, on a white card outlined darker.
Rectangle {
    id: row

    property string title: ""
    property string detail: ""
    property bool granted: false
    property bool open: false
    property bool flat: false

    implicitHeight: column.implicitHeight + 32
    radius: 11
    color: OB.white
    border.width: 1
    border.color: open ? Kit.faded(Frame.ink, 0.35) : OB.chipLine
    Behavior on border.color {
        enabled: !row.flat
        ColorAnimation { duration: 200 * Motion.pace; easing.type: Easing.OutQuad }
    }

    Column {
        id: column
        x: 18
        y: 16
        width: parent.width - 36
        spacing: 10
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, tick.implicitHeight)
            KitText {
                id: titleText
                objectName: "permissionTitle"
                width: parent.width - tick.width - 8
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                size: 15
                weight: Font.DemiBold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: row.granted ? text + ", " + qsTrId("onboarding.permissions.granted") : text
            }
            Symbol {
                id: tick
                objectName: "permissionGranted"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: row.granted
                name: "checkmark"
                size: 15
                font.weight: Font.DemiBold
                color: Frame.accent
            }
        }
        KitText {
            objectName: "permissionDetail"
            visible: row.open
            width: parent.width
            text: row.detail
            size: 13.5
            color: Frame.text3
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
