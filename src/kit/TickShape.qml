import QtQuick
import QtQuick.Shapes
import Voxquill.Kit

// The shared check mark, stroked with round caps and joins across its frame and drawn `trim` of
// its length (0 draws nothing, 1 the whole mark), so it can draw itself in. A decoration: screen
// readers skip it.
Shape {
    id: tick

    property real trim: 1
    property color ink: BrandPalette.ink
    property real lineWidth: 2.2

    implicitWidth: 11
    implicitHeight: 8.5
    antialiasing: true
    Accessible.ignored: true

    ShapePath {
        strokeColor: tick.trim > 0 ? tick.ink : "transparent"
        strokeWidth: tick.lineWidth
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        miterLimit: 10
        PathPolyline {
            path: Kit.tickPoints(tick.width, tick.height, tick.trim)
        }
    }
}
