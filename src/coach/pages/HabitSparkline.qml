import QtQuick
import QtQuick.Shapes
import Voxquill.Kit
import Voxquill.Coach

// A habit's weekly line, 110 × 26: the points come worked out for that frame; fewer than two draw
// nothing.
Shape {
    id: spark

    property var points: []
    property color color: Frame.accent

    implicitWidth: 110
    implicitHeight: 26
    visible: points.length > 1
    Accessible.ignored: true

    ShapePath {
        strokeColor: spark.color
        strokeWidth: 1.6
        fillColor: "transparent"
        joinStyle: ShapePath.MiterJoin
        miterLimit: 10
        capStyle: ShapePath.FlatCap
        PathPolyline { path: spark.points }
    }
}
