import QtQuick
import Voxquill.Kit

// The card text colours (the label ink of the desktop's scheme at fixed strengths) and the colour
// of each kind of finding.
QtObject {
    readonly property color muted: Kit.faded(BrandPalette.ink, 0.72)
    readonly property color said: Kit.faded(BrandPalette.ink, 0.58)
    readonly property color strong: Kit.faded(BrandPalette.ink, 0.9)
    readonly property color stem: Kit.faded(BrandPalette.ink, 0.45)

    function tone(kind) {
        switch (kind) {
        case "phrasing": return BrandPalette.phrasing
        case "meaning": return BrandPalette.meaning
        case "grammar": return BrandPalette.grammar
        case "gap": return BrandPalette.inEnglish
        default: return BrandPalette.vocabulary
        }
    }
}
