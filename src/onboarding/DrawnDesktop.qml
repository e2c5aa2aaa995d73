import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Shapes

// A small drawn desktop for the demonstrations: a soft wash with rounded corners and, when
// `showsWindow`, a sample window 22 points below the top whose text area shows `fieldText` (or,
// empty, a caret). The `content` is drawn last, over the desktop, cut to its edges; its
// creator places it.
Item {
    id: desktop

    property string fieldText: ""
    property bool showsWindow: true
    default property alias content: over.data

    readonly property real radius: 14

    SoftShadow {
        anchors.fill: parent
        radius: desktop.radius
        blur: 18
        offsetY: 8
        strength: 0.08
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: desktop.width
                y2: desktop.height
                GradientStop { position: 0; color: OB.desktopWashStart }
                GradientStop { position: 1; color: OB.desktopWashEnd }
            }
            startX: desktop.radius
            startY: 0
            PathLine { x: desktop.width - desktop.radius; y: 0 }
            PathArc { x: desktop.width; y: desktop.radius; radiusX: desktop.radius; radiusY: desktop.radius }
            PathLine { x: desktop.width; y: desktop.height - desktop.radius }
            PathArc { x: desktop.width - desktop.radius; y: desktop.height; radiusX: desktop.radius; radiusY: desktop.radius }
            PathLine { x: desktop.radius; y: desktop.height }
            PathArc { x: 0; y: desktop.height - desktop.radius; radiusX: desktop.radius; radiusY: desktop.radius }
            PathLine { x: 0; y: desktop.radius }
            PathArc { x: desktop.radius; y: 0; radiusX: desktop.radius; radiusY: desktop.radius }
        }
    }
    DrawnWindow {
        objectName: "sampleWindow"
        visible: desktop.showsWindow
        anchors.horizontalCenter: parent.horizontalCenter
        y: 22
        width: 380
        titleBar: OB.desktopTitleBar
        titleColor: Frame.muted
        KitText {
            objectName: "sampleField"
            width: parent.width
            height: Math.max(46, implicitHeight)
            padding: 12
            text: desktop.fieldText.length > 0 ? desktop.fieldText : "|"
            size: 13.5
            color: desktop.fieldText.length > 0 ? Frame.ink : Frame.accent
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: desktop.fieldText
        }
    }
    Item {
        id: over
        anchors.fill: parent
        clip: true
    }
    Rectangle {
        anchors.fill: parent
        radius: desktop.radius
        color: "transparent"
        border.width: 1
        border.color: OB.hairline
    }
}
