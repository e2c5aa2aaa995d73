import Voxquill.Kit
import QtQuick

// A drawing of the floating pill: the microphone and a strip of little level bars, whose heights
// in points are `bars`, left to right.
Item {
    id: pill

    property var bars: []

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 14

    SoftShadow {
        anchors.fill: capsule
        radius: capsule.radius
        blur: 6
        offsetY: 2
        strength: 0.08
    }
    Rectangle {
        id: capsule
        anchors.fill: parent
        radius: height / 2
        color: OB.white
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Rectangle {
            width: 16
            height: 16
            radius: 8
            color: OB.well
            anchors.verticalCenter: parent.verticalCenter
            Symbol {
                anchors.centerIn: parent
                name: "mic.fill"
                size: 8
                color: Frame.muted
            }
        }
        Rectangle {
            objectName: "levelStrip"
            width: Math.max(24, levels.implicitWidth + 24)
            height: 16
            radius: 8
            color: OB.levelStrip
            border.color: OB.hairline
            border.width: 1
            anchors.verticalCenter: parent.verticalCenter
            Row {
                id: levels
                anchors.centerIn: parent
                spacing: 1.5
                Repeater {
                    model: pill.bars
                    Rectangle {
                        required property var modelData
                        width: 1.6
                        height: modelData
                        radius: 0.8
                        color: Frame.text2
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
    Accessible.ignored: true
}
