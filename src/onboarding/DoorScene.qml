import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The drawn preview of dictating into a first door: the desktop picture, the door's application
// with the text already typed, the words as spoken in a dark caption and the pill at the bottom.
// A change of door cross-fades the application over 0.2 s. A pure drawing of `door`.
Item {
    id: scene

    property string door: "email"
    // The door drawn before the last change, fading out.
    property string leavingDoor: ""

    implicitWidth: 464
    implicitHeight: 420

    onDoorChanged: {
        leaving.door = leavingDoor
        leavingDoor = door
        fade.restart()
    }
    Component.onCompleted: leavingDoor = door

    DoorWall {
        anchors.fill: parent
        radius: 12
    }

    Item {
        id: windows
        y: 34
        width: 384
        height: 236
        anchors.horizontalCenter: parent.horizontalCenter
        DoorAppScene {
            id: leaving
            anchors.fill: parent
            opacity: 0
            visible: opacity > 0 && door.length > 0
        }
        DoorAppScene {
            id: coming
            objectName: "doorApp"
            anchors.fill: parent
            door: scene.door
        }
    }
    ParallelAnimation {
        id: fade
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: 200 * Motion.pace; easing.type: Easing.OutQuad }
        NumberAnimation { target: coming; property: "opacity"; from: 0; to: 1; duration: 200 * Motion.pace; easing.type: Easing.OutQuad }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 48
        spacing: 0
        Rectangle {
            objectName: "doorCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, caption.implicitWidth + 32)
            height: caption.height + 18
            radius: 10
            color: Qt.rgba(Frame.ink.r, Frame.ink.g, Frame.ink.b, 0.92)
            KitText {
                id: caption
                objectName: "doorCaptionText"
                x: 16
                y: 9
                width: parent.width - 32
                text: Scenes.doorCaption(scene.door)
                size: 15
                weight: Font.Medium
                color: OB.white
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Item {
            width: parent.width
            height: pill.height * 0.85 + 22
            MiniPill {
                id: pill
                anchors.horizontalCenter: parent.horizontalCenter
                y: 10 - height * 0.075
                scale: 0.85
                bars: [5, 9, 12, 7, 13, 10, 6, 11, 8, 12, 6, 9]
            }
        }
    }
}
