import Voxquill.Kit
import Voxquill.Account
import QtQuick

// A phone with a camera flash, drawn in its own size; a picture only.
Canvas {
    id: glyph
    // Painted on the GUI thread as soon as it is asked, so a still picture has it.
    renderStrategy: Canvas.Immediate

    Accessible.ignored: true
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const w = width - 14
        const h = height - 6
        ctx.lineWidth = 1.6
        ctx.fillStyle = OB.phoneBody
        ctx.strokeStyle = Frame.ink
        ctx.beginPath()
        ctx.roundedRect(6, 4, w, h, 4, 4)
        ctx.fill()
        ctx.stroke()
        const sx = 9, sy = 9, sw = w - 6, sh = h - 10
        ctx.fillStyle = OB.white
        ctx.beginPath()
        ctx.roundedRect(sx, sy, sw, sh, 1.5, 1.5)
        ctx.fill()
        ctx.lineWidth = 1.2
        ctx.strokeStyle = Frame.muted
        for (const dy of [5, 10, 15]) {
            ctx.beginPath()
            ctx.moveTo(sx + 3, sy + dy)
            ctx.lineTo(sx + sw - 3, sy + dy)
            ctx.stroke()
        }
        const fx = width - 4, fy = 5
        ctx.lineWidth = 1.4
        ctx.strokeStyle = OB.study
        ctx.beginPath()
        ctx.moveTo(fx, fy - 4); ctx.lineTo(fx, fy + 4)
        ctx.moveTo(fx - 4, fy); ctx.lineTo(fx + 4, fy)
        ctx.stroke()
    }
}
