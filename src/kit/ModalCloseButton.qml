import Voxquill.Kit
import QtQuick
import QtQuick.Controls

// The round close button of modals; `clicked` is its action. Named "common.close" for screen
// readers.
KitButton {
    id: control

    implicitWidth: 26
    implicitHeight: 26
    containmentMask: CapsuleMask { target: control }

    contentItem: Symbol {
        name: "xmark"
        size: 10
        font.weight: Font.DemiBold
        color: Frame.text3
    }
    background: Rectangle {
        radius: width / 2
        color: Frame.statFill
        FocusRing { visible: control.visualFocus }
    }
    LinkPointer {}

    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("common.close")
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: qsTrId("common.close")
}
