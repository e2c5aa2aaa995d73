import Voxquill.Kit
import QtQuick

// A washed banner: soft blobs of colour on a warm white, its content padded 28 at the sides and
// 24 above and below, an optional close button in the top trailing corner.
Item {
    id: banner

    // golden, coast, redwood or fogbank.
    property string wash: "golden"
    // Shows the close button; pressing it emits `dismissed` and the caller removes the banner.
    property bool dismissible: false
    signal dismissed()
    default property alias content: column.data

    implicitHeight: column.implicitHeight + 48

    Rectangle {
        id: shape
        anchors.fill: parent
        radius: 12
        color: Frame.bannerFill
        clip: true

        // Each blob is an ellipse of its colour softened towards its edge, standing in for a blur
        // of radius 30: fixed fractions of the banner's size, so the same wash is the same picture.
        Canvas {
            anchors.fill: parent
            property string wash: banner.wash
            onWashChanged: requestPaint()
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const A = Frame.washSky, B = Frame.washSun, C = Frame.washSage, D = Frame.poppy
                const washes = {
                    golden: [[A, 0.36, 0.5, 0.0, 1.0, 0.7], [B, 0.34, 0.82, 0.32, 0.7, 0.6], [C, 0.34, 0.5, 1.0, 1.2, 0.7]],
                    coast: [[A, 0.46, 0.8, 0.1, 0.9, 0.8], [C, 0.36, 0.15, 0.7, 0.6, 0.7], [B, 0.26, 0.6, 1.0, 0.5, 0.6]],
                    redwood: [[B, 0.38, 0.2, 0.0, 0.8, 0.7], [D, 0.18, 0.85, 0.6, 0.6, 0.7], [C, 0.32, 0.4, 1.0, 1.0, 0.7]],
                    fogbank: [[C, 0.40, 0.3, 0.0, 0.9, 0.7], [A, 0.34, 0.85, 0.5, 0.7, 0.6], [B, 0.28, 0.3, 1.0, 0.8, 0.6]]
                }
                const blobs = washes[wash] || washes.golden
                for (const b of blobs) {
                    const tint = b[0], alpha = b[1]
                    const cx = b[2] * width, cy = b[3] * height
                    const rx = Math.max(1, b[4] * width / 2), ry = Math.max(1, b[5] * height / 2)
                    ctx.save()
                    ctx.translate(cx, cy)
                    ctx.scale(1, ry / rx)
                    const g = ctx.createRadialGradient(0, 0, 0, 0, 0, rx)
                    const colour = function (a) { return Kit.faded(tint, a) }
                    g.addColorStop(0, colour(alpha))
                    g.addColorStop(0.6, colour(alpha * 0.85))
                    g.addColorStop(1, colour(0))
                    ctx.fillStyle = g
                    ctx.beginPath()
                    ctx.arc(0, 0, rx, 0, 2 * Math.PI)
                    ctx.fill()
                    ctx.restore()
                }
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.color: Frame.rowLine
        border.width: 1
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 28; rightMargin: 28; topMargin: 24 }
        spacing: 0
    }

    KitButton {
        id: close
        objectName: "bannerClose"
        visible: banner.dismissible
        anchors { right: parent.right; top: parent.top; margins: 12 }
        implicitWidth: 22
        implicitHeight: 22
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("common.close")
        onClicked: banner.dismissed()
        background: Rectangle {
            radius: width / 2
            color: Frame.frost
            FocusRing { visible: close.visualFocus }
        }
        contentItem: Symbol {
            name: "xmark"
            size: 9
            font.weight: Font.Bold
            color: Frame.ink
        }
    }
}
