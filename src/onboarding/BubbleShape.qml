import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Shapes

// A speech bubble's outline: a rounded body 10 short of the bottom, and a three-point tail
// hanging 16 in from the left edge (`tailLeft`) or the right one, its tip leaning outward.
Shape {
    id: bubble

    property bool tailLeft: true
    property color fill: OB.white
    property color line: OB.sketchLine
    property real lineWidth: 1.7

    readonly property real bodyBottom: height - 10
    readonly property real r: 11
    readonly property real tailX: tailLeft ? 16 : width - 16
    readonly property real d: tailLeft ? -1 : 1

    ShapePath {
        fillColor: bubble.fill
        strokeColor: bubble.line
        strokeWidth: bubble.lineWidth
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        startX: bubble.r; startY: 0
        PathLine { x: bubble.width - bubble.r; y: 0 }
        PathArc { x: bubble.width; y: bubble.r; radiusX: bubble.r; radiusY: bubble.r }
        PathLine { x: bubble.width; y: bubble.bodyBottom - bubble.r }
        PathArc { x: bubble.width - bubble.r; y: bubble.bodyBottom; radiusX: bubble.r; radiusY: bubble.r }
        PathLine { x: bubble.r; y: bubble.bodyBottom }
        PathArc { x: 0; y: bubble.bodyBottom - bubble.r; radiusX: bubble.r; radiusY: bubble.r }
        PathLine { x: 0; y: bubble.r }
        PathArc { x: bubble.r; y: 0; radiusX: bubble.r; radiusY: bubble.r }
    }
    ShapePath {
        fillColor: "transparent"
        strokeColor: bubble.line
        strokeWidth: bubble.lineWidth
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        startX: bubble.tailX - 7 * bubble.d; startY: bubble.bodyBottom - 0.5
        PathLine { x: bubble.tailX + 2 * bubble.d; y: bubble.height }
        PathLine { x: bubble.tailX + 6 * bubble.d; y: bubble.bodyBottom - 0.5 }
    }
}
