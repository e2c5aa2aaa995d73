import Voxquill.Kit
import QtQuick

// A soft shadow under a rounded shape: put it behind the shape, filling the shape's area. The
// shape's outline is painted once, blurred (so the shadow fades smoothly, with no bands, in the
// software renderer too), `blur` its reach, `offsetY` its drop and `strength` the darkness of its
// darkest part.
Item {
    id: shadow

    property real radius: 0
    property real blur: 12
    property real offsetY: 4
    property real strength: 0.1
    property color color: Frame.shadow

    Canvas {
        id: paint
        readonly property real margin: Math.ceil(shadow.blur * 1.5) + 1
        x: -margin
        y: -margin + shadow.offsetY
        width: shadow.width + 2 * margin
        height: shadow.height + 2 * margin
        // Painted on the GUI thread as soon as it is asked, so a still picture has it.
        renderStrategy: Canvas.Immediate
        Accessible.ignored: true
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            // The shape itself lies off the canvas; only its blurred shadow is cast onto it.
            const away = width + shadow.width + 100
            ctx.fillStyle = shadow.color
            ctx.shadowColor = Kit.faded(shadow.color, Math.min(1, shadow.strength * 1.5))
            ctx.shadowBlur = shadow.blur
            ctx.shadowOffsetX = away
            ctx.beginPath()
            ctx.roundedRect(margin - away, margin, shadow.width, shadow.height, shadow.radius, shadow.radius)
            ctx.fill()
        }
    }
    onBlurChanged: paint.requestPaint()
    onStrengthChanged: paint.requestPaint()
    onColorChanged: paint.requestPaint()
    onRadiusChanged: paint.requestPaint()
}
