import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick

// How much of an active term's time before it rests is left, and how long ago it was last used;
// one element for screen readers.
Row {
    id: life

    property real fill: 46
    property bool low: false
    property string label

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Item {
        anchors.verticalCenter: parent.verticalCenter
        width: 46
        height: 4
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: Frame.lifeTrack
        }
        Rectangle {
            objectName: "lifeFill"
            width: life.fill
            height: parent.height
            radius: 2
            color: life.low ? Frame.learnedGold : Frame.lifeFill
        }
    }
    KitText {
        anchors.verticalCenter: parent.verticalCenter
        text: life.label
        size: 11
        maximumLineCount: 1
        color: Frame.termFacts
        Accessible.ignored: true
    }
}
