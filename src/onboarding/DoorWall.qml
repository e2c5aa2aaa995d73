import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Shapes

// The first door's desktop picture, our own drawing: a pale sky over two rolling hills, with
// rounded corners of `radius`.
Item {
    id: wall

    property real radius: 12

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: 0
                y2: wall.height
                GradientStop { position: 0; color: OB.wallTop }
                GradientStop { position: 0.7; color: OB.wallMiddle }
            }
            startX: wall.radius
            startY: 0
            PathLine { x: wall.width - wall.radius; y: 0 }
            PathArc { x: wall.width; y: wall.radius; radiusX: wall.radius; radiusY: wall.radius }
            PathLine { x: wall.width; y: wall.height - wall.radius }
            PathArc { x: wall.width - wall.radius; y: wall.height; radiusX: wall.radius; radiusY: wall.radius }
            PathLine { x: wall.radius; y: wall.height }
            PathArc { x: 0; y: wall.height - wall.radius; radiusX: wall.radius; radiusY: wall.radius }
            PathLine { x: 0; y: wall.radius }
            PathArc { x: wall.radius; y: 0; radiusX: wall.radius; radiusY: wall.radius }
        }
        // The far hill, then the near one; both follow the rounded bottom corners.
        ShapePath {
            strokeWidth: -1
            fillColor: OB.wallHill
            startX: 0
            startY: wall.height * 0.58
            PathQuad { x: wall.width; y: wall.height * 0.5; controlX: wall.width * 0.45; controlY: wall.height * 0.4 }
            PathLine { x: wall.width; y: wall.height - wall.radius }
            PathArc { x: wall.width - wall.radius; y: wall.height; radiusX: wall.radius; radiusY: wall.radius }
            PathLine { x: wall.radius; y: wall.height }
            PathArc { x: 0; y: wall.height - wall.radius; radiusX: wall.radius; radiusY: wall.radius }
            PathLine { x: 0; y: wall.height * 0.58 }
        }
        ShapePath {
            strokeWidth: -1
            fillColor: OB.wallBottom
            startX: 0
            startY: wall.height * 0.78
            PathQuad { x: wall.width; y: wall.height * 0.7; controlX: wall.width * 0.6; controlY: wall.height * 0.9 }
            PathLine { x: wall.width; y: wall.height - wall.radius }
            PathArc { x: wall.width - wall.radius; y: wall.height; radiusX: wall.radius; radiusY: wall.radius }
            PathLine { x: wall.radius; y: wall.height }
            PathArc { x: 0; y: wall.height - wall.radius; radiusX: wall.radius; radiusY: wall.radius }
            PathLine { x: 0; y: wall.height * 0.78 }
        }
    }
    Accessible.ignored: true
}
