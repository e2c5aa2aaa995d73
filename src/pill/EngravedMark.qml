import QtQuick
import Voxquill

// The product's mark pressed into the bar: 16 x 16, drawn three times (a highlight a point below,
// an edge 0.6 pt above, the fill on top), the whole a point low. Decorative for screen readers:
// its seat carries the name.
Canvas {
    id: mark

    readonly property bool dark: BrandPalette.dark
    readonly property color base: BrandPalette.valueIn("barMark", dark)
    readonly property color fill: Kit.faded(base, dark ? 0.3 : 0.17)
    readonly property color edge: Kit.faded(base, dark ? 0.3 : 0.16)
    readonly property color highlight: Kit.faded(Frame.surface, dark ? 0.14 : 0.95)

    implicitWidth: 16
    implicitHeight: 18
    Accessible.ignored: true

    onFillChanged: requestPaint()
    onHighlightChanged: requestPaint()

    // A quill's nib opening into a V, `dy` points down.
    function glyph(ctx, color, dy) {
        const points = [[1.5, 2.5], [5, 2.5], [8, 10], [11, 2.5], [14.5, 2.5], [9.4, 14], [6.6, 14]];
        ctx.fillStyle = color;
        ctx.beginPath();
        ctx.moveTo(points[0][0], points[0][1] + dy);
        for (let i = 1; i < points.length; ++i)
            ctx.lineTo(points[i][0], points[i][1] + dy);
        ctx.closePath();
        ctx.fill();
    }
    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        glyph(ctx, highlight, 2);
        glyph(ctx, edge, 0.4);
        glyph(ctx, fill, 1);
    }
}
