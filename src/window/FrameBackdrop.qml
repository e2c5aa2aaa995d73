import QtQuick
import Voxquill.Kit
import Voxquill.Window

// The soft backdrop behind the panels: the frame gradient with two white glows, one near the
// top trailing corner and one at the bottom near the leading edge.
BackdropGradient {
    Canvas {
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = width
            const h = height
            const glow = function (cx, cy, radius, opacity) {
                const g = ctx.createRadialGradient(cx, cy, 0, cx, cy, radius)
                g.addColorStop(0, Kit.faded(Frame.surface, opacity))
                g.addColorStop(1, Kit.faded(Frame.surface, 0))
                ctx.fillStyle = g
                ctx.fillRect(0, 0, w, h)
            }
            glow(0.85 * w, 0.1 * h, 0.45 * w, 0.45)
            glow(0.1 * w, 1.0 * h, 0.4 * w, 0.25)
        }
    }
}
