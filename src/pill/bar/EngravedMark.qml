import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The product's mark pressed into the bar: 16 x 16, drawn three times (a highlight a point below,
// an edge 0.6 pt above, the fill on top), the whole a point low. Decorative for screen readers:
// its seat carries the name.
Item {
    id: mark

    readonly property bool dark: BrandPalette.dark
    readonly property color base: BrandPalette.valueIn("barMark", dark)
    // A dark bar takes a light mark as faint as the light bar's dark one (the same contrast), its
    // lip a shadow rather than a highlight.
    readonly property color fill: Kit.faded(base, dark ? 0.11 : 0.17)
    readonly property color edge: Kit.faded(base, dark ? 0.1 : 0.16)
    readonly property color highlight: dark ? Kit.faded(Frame.shadow, 0.35) : Kit.faded(Frame.surface, 0.95)

    implicitWidth: 16
    implicitHeight: 18
    Accessible.ignored: true

    Repeater {
        model: [{ "dy": 2, "color": mark.highlight }, { "dy": 0.4, "color": mark.edge }, { "dy": 1, "color": mark.fill }]
        MarkGlyph {
            required property var modelData
            y: modelData.dy
            width: 16
            height: 16
            color: modelData.color
            Accessible.ignored: true
        }
    }
}
