import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// A microphone drawn on a 24-unit grid: the body filling from the bottom with `level` (0...1), its
// holder, stem and foot in `line`, struck through in poppy when `slashed`.
Canvas {
    id: glyph

    property real level: 0
    property color fill
    property color line
    property bool slashed: false

    renderStrategy: Canvas.Immediate
    onLevelChanged: requestPaint()
    onFillChanged: requestPaint()
    onLineChanged: requestPaint()
    onSlashedChanged: requestPaint()
    Accessible.ignored: true

    function body(ctx, k) {
        const x = 8.6 * k, y = 2.6 * k, w = 6.8 * k, h = 11.8 * k, r = 3.4 * k;
        ctx.beginPath();
        ctx.moveTo(x + r, y);
        ctx.arcTo(x + w, y, x + w, y + h, r);
        ctx.arcTo(x + w, y + h, x, y + h, r);
        ctx.arcTo(x, y + h, x, y, r);
        ctx.arcTo(x, y, x + w, y, r);
        ctx.closePath();
    }
    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        const k = width / 24;
        const h = 10 * k * Math.max(0, Math.min(1, level));
        if (h > 0) {
            ctx.save();
            body(ctx, k);
            ctx.clip();
            ctx.fillStyle = fill;
            ctx.fillRect(8 * k, 13.5 * k - h, 8 * k, k + h);
            ctx.restore();
        }
        ctx.strokeStyle = line;
        ctx.lineWidth = 1.8 * k;
        ctx.lineCap = "round";
        ctx.lineJoin = "round";
        body(ctx, k);
        ctx.stroke();
        ctx.beginPath();
        ctx.moveTo(5.5 * k, 11.5 * k);
        ctx.bezierCurveTo(5.5 * k, 15.09 * k, 8.41 * k, 18 * k, 12 * k, 18 * k);
        ctx.bezierCurveTo(15.59 * k, 18 * k, 18.5 * k, 15.09 * k, 18.5 * k, 11.5 * k);
        ctx.moveTo(12 * k, 18 * k);
        ctx.lineTo(12 * k, 21.2 * k);
        ctx.moveTo(8.8 * k, 21.2 * k);
        ctx.lineTo(15.2 * k, 21.2 * k);
        ctx.stroke();
        if (slashed) {
            ctx.strokeStyle = BrandPalette.poppy;
            ctx.lineWidth = 2 * k;
            ctx.lineJoin = "miter";
            ctx.beginPath();
            ctx.moveTo(4 * k, 3.5 * k);
            ctx.lineTo(20 * k, 20.5 * k);
            ctx.stroke();
        }
    }
}
