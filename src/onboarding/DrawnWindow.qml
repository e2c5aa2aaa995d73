import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A drawn application window: a 30-point title bar with the three window buttons and `title`,
// over its `content`, on a white rounded card with a hairline edge and a soft shadow. The title
// follows the dots, or stands centred across the bar with `centeredTitle`.
Item {
    id: drawn

    property string title: ""
    property color titleBar: OB.white
    property color titleColor: Frame.ink
    property bool centeredTitle: false
    default property alias content: body.data

    implicitHeight: 30 + body.implicitHeight

    SoftShadow {
        anchors.fill: parent
        radius: 12
        blur: 18
        offsetY: 8
        strength: 0.08
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: OB.white
        border.color: OB.hairline
        border.width: 1
        clip: true
        Rectangle {
            x: 1
            y: 1
            width: parent.width - 2
            height: 29
            radius: 11
            color: drawn.titleBar
            Row {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 7
                Repeater {
                    model: [OB.windowClose, OB.windowMinimize, OB.windowZoom]
                    Rectangle {
                        required property color modelData
                        width: 11
                        height: 11
                        radius: 5.5
                        color: modelData
                    }
                }
                KitText {
                    visible: !drawn.centeredTitle
                    leftPadding: 6
                    text: drawn.title
                    size: 13
                    weight: Font.DemiBold
                    color: drawn.titleColor
                }
            }
            KitText {
                objectName: "drawnTitle"
                visible: drawn.centeredTitle && text.length > 0
                anchors.centerIn: parent
                text: drawn.title
                size: 13
                weight: Font.DemiBold
                color: drawn.titleColor
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Column {
            id: body
            y: 30
            width: parent.width
        }
    }
}
