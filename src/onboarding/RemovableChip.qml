import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// A chip (its `content`) with a small remove button over its top-right corner, shown while the
// pointer is over the chip or the button has the keyboard focus, and only while `removable`.
// Screen readers always find the button of a removable chip; `name` tells them which chip it
// removes.
Item {
    id: chip

    property bool removable: false
    property string name
    default property alias content: holder.data
    readonly property bool hovering: hover.hovered || removeButton.hovered

    signal remove()

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    HoverHandler { id: hover }

    Item {
        id: holder
        anchors.fill: parent
    }

    KitButton {
        id: removeButton
        objectName: "chipRemove"
        // The drawn circle's corner sits 5 right of and 5 above the chip's.
        x: chip.width - width + 5 + (width - 13) / 2
        y: -5 - (height - 13) / 2
        z: 1
        implicitWidth: 18
        implicitHeight: 18
        visible: chip.removable
        opacity: chip.hovering || visualFocus ? 1 : 0
        hoverEnabled: true
        onClicked: chip.remove()
        contentItem: Item {
            Rectangle {
                anchors.centerIn: parent
                width: 13
                height: 13
                radius: width / 2
                color: OB.white
            }
            Symbol {
                anchors.centerIn: parent
                name: "xmark.circle.fill"
                size: 13
                color: Frame.text3
            }
        }
        background: Item {
            FocusRing { visible: removeButton.visualFocus; radius: 9 }
        }
        LinkPointer {}
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: qsTrId("onboarding.shortcuts.removeKey.help")
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("onboarding.shortcuts.removeKey.help")
        Accessible.description: chip.name
    }
}
