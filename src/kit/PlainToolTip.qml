import QtQuick
import QtQuick.Controls
import Voxquill.Kit

// A control's hover text drawn as plain text, whatever it holds: for texts that come from outside
// (a microphone's name, a habit's label from the service), which the stock tooltip would read as
// markup. Placed inside the control: `PlainToolTip { visible: control.hovered; text: ... }`.
ToolTip {
    id: tip

    delay: 600
    contentItem: KitText {
        objectName: "plainToolTipText"
        text: tip.text
        size: 12
        color: tip.palette.toolTipText
        wrapMode: Text.Wrap
    }
}
