import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// An instant photograph: the `art` (180 x 130.9) on a white print with its caption in the serif,
// tilted one way while not picked and further once picked; the change eases over half a second.
Item {
    id: print

    property string label: ""
    property bool picked: false
    property color ink: Frame.ink
    property real tilt: 0
    property real pickedTilt: 0
    property bool flat: false
    // How much of its leading edge the print before it covers: the caption is centred in what
    // shows, so none of it is hidden.
    property real coveredLeading: 0
    default property alias art: frame.data

    width: 200
    height: column.implicitHeight + 24
    rotation: picked ? pickedTilt : tilt
    Behavior on rotation {
        enabled: !print.flat
        NumberAnimation { duration: 500 * Motion.pace; easing.type: Easing.InOutQuad }
    }

    SoftShadow {
        anchors.fill: parent
        radius: 2
        blur: 12
        offsetY: 6
        strength: 0.10
    }
    Rectangle {
        anchors.fill: parent
        color: OB.white
    }
    Column {
        id: column
        x: 10
        y: 10
        width: 180
        spacing: 8
        Item {
            id: frame
            width: 180
            height: 130.9
            clip: true
        }
        KitText {
            objectName: "caption"
            x: Math.max(0, print.coveredLeading - column.x + 4)
            width: parent.width - x
            horizontalAlignment: Text.AlignHCenter
            text: print.label
            serif: true
            size: 22
            color: print.picked ? print.ink : OB.grey
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 15
            elide: Text.ElideRight
            Behavior on color {
                enabled: !print.flat
                ColorAnimation { duration: 500 * Motion.pace; easing.type: Easing.InOutQuad }
            }
        }
    }
}
