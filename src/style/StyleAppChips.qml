import Voxquill.Kit
import Voxquill.Style
import QtQuick
import QtQuick.Controls

// The applications of the selected category as chips that wrap, and (editable) the button that
// adds installed applications through the chooser.
FlowLayout {
    id: chips

    required property StyleModel style
    property bool editable: false

    spacing: 6

    Repeater {
        model: chips.style.chips
        delegate: AppChip {
            required name
            required appId
            required tint
            required property bool own
            required property string key
            removable: chips.editable && own
            onRemoveRequested: chips.style.removeApp(key)
        }
    }
    KitButton {
        id: add
        objectName: "addApp"
        visible: chips.editable
        leftPadding: 10
        rightPadding: 10
        topPadding: 4
        bottomPadding: 4
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("style.addApp")
        Accessible.description: qsTrId("style.addApp.help")
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: qsTrId("style.addApp.help")
        onClicked: {
            chips.style.prepareChooser()
            chooser.open()
        }
        contentItem: KitText {
            text: qsTrId("style.addApp")
            size: 12.5
            color: Frame.text3
        }
        background: Canvas {
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const r = (height - 1) / 2
                ctx.strokeStyle = Frame.ownApp
                ctx.lineWidth = 1
                ctx.setLineDash([3, 2])
                ctx.beginPath()
                ctx.moveTo(0.5 + r, 0.5)
                ctx.lineTo(width - 0.5 - r, 0.5)
                ctx.arc(width - 0.5 - r, height / 2, r, -Math.PI / 2, Math.PI / 2)
                ctx.lineTo(0.5 + r, height - 0.5)
                ctx.arc(0.5 + r, height / 2, r, Math.PI / 2, 3 * Math.PI / 2)
                ctx.stroke()
            }
            FocusRing { visible: add.visualFocus }
        }
        LinkPointer {}
    }

    AppChooserSheet {
        id: chooser
        style: chips.style
    }
}
