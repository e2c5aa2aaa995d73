import QtQuick
import QtQuick.Shapes
import Voxquill.Kit
import Voxquill.Coach

// What a habit still needs before the coach counts it as fixed: a meter of the conditions met,
// a row per condition with its marker, and what that means.
Column {
    id: list

    required property CoachRows conditions
    required property real met

    spacing: 6

    FrameMeter {
        objectName: "conditionsMeter"
        y: 4
        width: list.width
        height: 6
        fraction: list.met
        Accessible.role: Accessible.ProgressBar
        Accessible.name: qsTrId("habit.toFixed.title")
    }
    Repeater {
        model: list.conditions
        delegate: Row {
            id: condition
            required property bool met
            required property string statement
            required property string progress
            width: list.width
            spacing: 8
            Item {
                width: 14
                height: 14
                anchors.top: parent.top
                anchors.topMargin: 1
                Rectangle {
                    visible: condition.met
                    anchors.fill: parent
                    radius: 7
                    color: Frame.accentTint
                    Symbol {
                        anchors.centerIn: parent
                        name: "checkmark"
                        size: 7.5
                        font.weight: Font.Bold
                        color: Frame.accent
                    }
                }
                Shape {
                    visible: !condition.met
                    anchors.fill: parent
                    ShapePath {
                        strokeColor: Frame.openRing
                        strokeWidth: 1.5
                        fillColor: "transparent"
                        capStyle: ShapePath.FlatCap
                        joinStyle: ShapePath.MiterJoin
                        PathAngleArc {
                            centerX: 7
                            centerY: 7
                            radiusX: 6.25
                            radiusY: 6.25
                            sweepAngle: 360
                        }
                    }
                }
            }
            KitText {
                width: condition.width - 14 - 8
                text: condition.progress.length > 0 ? condition.statement + " · " + condition.progress
                                                    : condition.statement
                size: 12.5
                color: Frame.text2
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    KitText {
        width: list.width
        topPadding: 4
        text: qsTrId("habit.toFixed.meaning")
        size: 11.5
        color: Frame.muted
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
