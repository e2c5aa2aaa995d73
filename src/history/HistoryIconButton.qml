import Voxquill.Kit
import Voxquill.History
import QtQuick
import QtQuick.Controls

// A borderless icon button of the history list: a symbol in a frame that is all hit area, its
// help text as tooltip and as the name screen readers read.
KitButton {
    id: control

    property string symbol
    property string help
    property real symbolSize: 11.5
    property int weight: Font.Normal
    property color ink: Frame.text3

    implicitWidth: 24
    implicitHeight: 22

    contentItem: Symbol {
        name: control.symbol
        size: control.symbolSize
        font.weight: control.weight
        color: control.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Item {
        FocusRing { visible: control.visualFocus }
    }
    LinkPointer {}

    Accessible.role: Accessible.Button
    Accessible.name: help
    ToolTip.visible: hovered && help.length > 0
    ToolTip.delay: 600
    ToolTip.text: help
}
