import Voxquill.Kit
import Voxquill.Account
import QtQuick

// An account's recovery code on a paper card with a dashed edge: the username, the code in groups
// of four (one line, shrinking before it would be cut) and the copy button, which stays on
// "copied" once pressed. The host gives the grouped code and does the copying.
Item {
    id: card

    // The code in groups of four joined by hyphens, as it is shown and copied.
    property string groupedCode: ""
    property string username: ""
    property bool copied: false
    signal copyRequested

    // Another code is another card: it has not been copied yet.
    onGroupedCodeChanged: copied = false

    width: parent ? parent.width : implicitWidth
    implicitHeight: rows.implicitHeight + 32

    Canvas {
        id: paper
        // Painted on the GUI thread as soon as it is asked, so a still picture has it.
        renderStrategy: Canvas.Immediate
        anchors.fill: parent
        Accessible.ignored: true
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = OB.codeCard
            ctx.strokeStyle = OB.codeCardLine
            ctx.lineWidth = 1.5
            ctx.setLineDash([5 / 1.5, 4 / 1.5])
            ctx.beginPath()
            ctx.roundedRect(0.75, 0.75, width - 1.5, height - 1.5, 12, 12)
            ctx.fill()
            ctx.stroke()
        }
    }

    Column {
        id: rows
        x: 18
        y: 16
        width: card.width - 36
        spacing: 14
        Item {
            width: rows.width
            height: nameLabel.implicitHeight
            KitText {
                id: nameLabel
                text: qsTrId("account.username")
                size: 13
                color: Frame.text3
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KitText {
                objectName: "codeUsername"
                anchors.right: parent.right
                text: card.username
                size: 13
                weight: Font.DemiBold
                color: Frame.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        TextEdit {
            id: codeLine
            objectName: "codeText"
            width: rows.width
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            horizontalAlignment: TextEdit.AlignHCenter
            text: card.groupedCode
            color: Frame.ink
            // One line: the face shrinks down to 70% before the code would be cut.
            readonly property real fullWidth: measure.advanceWidth
            font: Kit.monospacedFont(22 * Math.max(0.7, Math.min(1, rows.width / Math.max(1, fullWidth))))
            wrapMode: TextEdit.NoWrap
            clip: true
            TextMetrics { id: measure; font: Kit.monospacedFont(22); text: codeLine.text }
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTrId("account.recover.code") + " " + text
        }
        OBButton {
            id: copy
            objectName: "copyCode"
            anchors.horizontalCenter: parent.horizontalCenter
            kind: "light"
            buttonHeight: 32
            text: card.copied ? qsTrId("account.code.copied") : qsTrId("account.code.copy")
            leading: Component {
                Symbol { name: card.copied ? "checkmark" : "doc.on.doc"; size: 13; color: Frame.ink }
            }
            onClicked: {
                card.copyRequested()
                card.copied = true
            }
        }
    }
}
