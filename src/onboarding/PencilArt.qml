import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Shapes

// A photograph's picture drawn in pencil, its colour fading in over the lines once picked: a
// microphone with sound waves (`subject` "dictation") or a rising chart of bars ("coach").
Item {
    id: art

    property string subject: "dictation"
    property bool picked: false
    property color ink: Frame.ink
    property bool flat: false

    width: 180
    height: 130.9

    // The colour under the lines.
    Item {
        anchors.fill: parent
        opacity: art.picked ? 1 : 0
        Behavior on opacity {
            enabled: !art.flat
            NumberAnimation { duration: 500 * Motion.pace; easing.type: Easing.InOutQuad }
        }
        Rectangle {
            visible: art.subject === "dictation"
            x: 76; y: 24; width: 28; height: 52; radius: 14
            color: OB.greenTint
        }
        Repeater {
            model: art.subject === "coach" ? [34, 52, 70] : []
            Rectangle {
                required property int index
                required property var modelData
                x: 52 + index * 28; y: 104 - modelData; width: 18; height: modelData
                radius: 3
                color: OB.studyTint
            }
        }
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: art.picked ? art.ink : OB.grey
            strokeWidth: 1.6
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            // The microphone's head and stand, or the chart's axes.
            startX: art.subject === "coach" ? 44 : 90; startY: art.subject === "coach" ? 22 : 24
            PathLine { x: art.subject === "coach" ? 44 : 76; y: art.subject === "coach" ? 106 : 38 }
            PathLine { x: art.subject === "coach" ? 140 : 76; y: art.subject === "coach" ? 106 : 62 }
            PathLine { x: art.subject === "coach" ? 140 : 90; y: art.subject === "coach" ? 106 : 76 }
            PathLine { x: art.subject === "coach" ? 140 : 104; y: art.subject === "coach" ? 106 : 62 }
            PathLine { x: art.subject === "coach" ? 140 : 104; y: art.subject === "coach" ? 106 : 38 }
            PathLine { x: art.subject === "coach" ? 140 : 90; y: art.subject === "coach" ? 106 : 24 }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: art.picked ? art.ink : OB.grey
            strokeWidth: 1.4
            capStyle: ShapePath.RoundCap
            // Sound waves on both sides, or the chart's rising line.
            startX: art.subject === "coach" ? 56 : 62; startY: art.subject === "coach" ? 64 : 40
            PathQuad {
                x: art.subject === "coach" ? 134 : 62; y: art.subject === "coach" ? 24 : 64
                controlX: art.subject === "coach" ? 96 : 54; controlY: art.subject === "coach" ? 54 : 52
            }
            PathMove { x: art.subject === "coach" ? 134 : 118; y: art.subject === "coach" ? 24 : 40 }
            PathQuad {
                x: art.subject === "coach" ? 124 : 118; y: art.subject === "coach" ? 26 : 64
                controlX: art.subject === "coach" ? 130 : 126; controlY: art.subject === "coach" ? 26 : 52
            }
            PathMove { x: 90; y: art.subject === "coach" ? 106 : 76 }
            PathLine { x: 90; y: art.subject === "coach" ? 106 : 98 }
            PathLine { x: art.subject === "coach" ? 90 : 74; y: art.subject === "coach" ? 106 : 98 }
            PathLine { x: art.subject === "coach" ? 90 : 106; y: art.subject === "coach" ? 106 : 98 }
        }
    }
}
