import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Shapes

// The translation photograph: a greeting in the person's other language in one bubble, "Hello"
// in the other, a dashed arrow between them; coloured in once translation is picked.
Item {
    id: sketch

    property bool picked: false
    property string greeting: "\u2026"
    property bool flat: false
    readonly property color line: OB.sketchLine

    width: 180
    height: 130.9

    Item {
        x: (sketch.width - 78) / 2 - 44
        y: (sketch.height - 50) / 2 - 20
        width: 78
        height: 50
        rotation: -5
        BubbleShape {
            anchors.fill: parent
            tailLeft: true
            fill: sketch.picked ? OB.warmBubble : OB.white
            line: sketch.line
        }
        KitText {
            objectName: "translateGreeting"
            x: 6
            width: parent.width - 12
            height: parent.height - 10 - 6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: sketch.greeting
            size: sketch.greeting.length <= 6 ? 19 : 13
            weight: Font.Medium
            color: sketch.line
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(size * 0.6)
            elide: Text.ElideRight
        }
    }
    Item {
        x: (sketch.width - 86) / 2 + 42
        y: (sketch.height - 50) / 2 + 26
        width: 86
        height: 50
        rotation: 4
        BubbleShape {
            anchors.fill: parent
            tailLeft: false
            fill: sketch.picked ? OB.slateTint : OB.white
            line: sketch.line
        }
        KitText {
            width: parent.width
            height: parent.height - 10 - 6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "Hello"
            font: {
                const f = Kit.serifFont(20)
                f.italic = true
                return f
            }
            color: sketch.picked ? OB.slate : sketch.line
        }
    }
    Shape {
        anchors.fill: parent
        opacity: 0.8
        ShapePath {
            fillColor: "transparent"
            strokeColor: sketch.picked ? OB.slate : sketch.line
            strokeWidth: 1.6
            strokeStyle: ShapePath.DashLine
            dashPattern: [3.5 / 1.6, 3.5 / 1.6]
            capStyle: ShapePath.RoundCap
            startX: 70; startY: 52
            PathQuad { x: 104; y: 76; controlX: 96; controlY: 48 }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: sketch.picked ? OB.slate : sketch.line
            strokeWidth: 1.6
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 97; startY: 72
            PathLine { x: 104; y: 77 }
            PathLine { x: 106; y: 68 }
        }
    }
}
