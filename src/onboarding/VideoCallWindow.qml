import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The drawn video call of the meet-the-coach step: the teacher asking `question` through a live
// caption, the person's own camera in a small tile, the call's controls (drawings, not buttons)
// and the reply row holding the step's `field`, which alone grows with a long take.
DrawnWindow {
    id: call

    property string question: ""
    // The reply field: laid out at the width of the row's slot.
    default property alias field: slot.data
    readonly property string caller: qsTrId("onboarding.meet.caller")

    titleBar: OB.callTitleBar
    titleColor: Kit.faded(OB.white, 0.85)

    // The caller's name across the middle of the title bar, and the bar's lower corners squared
    // against the picture.
    Item {
        width: call.width
        height: 0
        Rectangle { x: 1; y: -12; width: 12; height: 12; color: OB.callTitleBar }
        Rectangle { x: parent.width - 13; y: -12; width: 12; height: 12; color: OB.callTitleBar }
        KitText {
            objectName: "callTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: -15 - implicitHeight / 2
            text: call.caller
            size: 13
            weight: Font.DemiBold
            color: call.titleColor
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Item {
        objectName: "callPicture"
        width: call.width
        height: 236
        clip: true
        TeacherPortrait {
            anchors.fill: parent
        }
        Rectangle {
            id: caption
            objectName: "callCaption"
            readonly property real widest: parent.width - 122
            x: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            width: Math.min(Math.max(speaker.implicitWidth, words.implicitWidth) + 24, widest)
            height: lines.implicitHeight + 16
            radius: 10
            color: Kit.faded(OB.black, 0.55)
            Column {
                id: lines
                x: 12
                y: 8
                width: caption.width - 24
                spacing: 3
                Row {
                    id: speaker
                    spacing: 5
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "waveform"
                        size: 10.5
                        color: Kit.faded(OB.white, 0.75)
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: call.caller
                        size: 11
                        weight: Font.DemiBold
                        color: Kit.faded(OB.white, 0.75)
                        Accessible.ignored: true
                    }
                }
                KitText {
                    id: words
                    objectName: "callQuestion"
                    width: parent.width
                    text: call.question
                    size: 16
                    weight: Font.Medium
                    color: OB.white
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        SelfViewTile {
            objectName: "selfView"
            width: 84
            height: 60
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
        }
    }

    Rectangle {
        objectName: "callControls"
        width: call.width
        height: 44
        color: OB.callBar
        Row {
            anchors.centerIn: parent
            spacing: 14
            CallButton { symbol: "mic.fill"; fill: Kit.faded(OB.white, 0.16) }
            CallButton { symbol: "video.fill"; fill: Kit.faded(OB.white, 0.16) }
            CallButton { symbol: "phone.down.fill"; fill: OB.callHangUp }
        }
    }

    Rectangle {
        objectName: "callReply"
        width: call.width
        height: reply.implicitHeight + 24
        color: OB.white
        Row {
            id: reply
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10
            KitText {
                id: you
                topPadding: 12
                text: qsTrId("onboarding.meet.you")
                size: 12
                weight: Font.DemiBold
                color: Frame.muted
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                id: slot
                objectName: "callReplyField"
                width: reply.width - you.width - reply.spacing
                implicitHeight: childrenRect.height
                height: implicitHeight
            }
        }
    }

    // One round call control: a symbol on a filled circle.
    component CallButton: Rectangle {
        property string symbol
        property color fill
        color: fill
        width: 30
        height: 30
        radius: 15
        Accessible.ignored: true
        Symbol {
            anchors.centerIn: parent
            name: parent.symbol
            size: 12
            color: OB.white
        }
    }

    // The person's own camera: a grey silhouette on a dark ground, a small microphone mark in its
    // corner, the whole rounded, outlined and shadowed. The shoulders run out past its lower edge.
    component SelfViewTile: Item {
        id: tile
        SoftShadow {
            anchors.fill: parent
            radius: 7
            blur: 4
            offsetY: 2
            strength: 0.3
            color: OB.black
        }
        Item {
            anchors.fill: parent
            clip: true
            Rectangle {
                anchors.fill: parent
                radius: 7
                gradient: Gradient {
                    GradientStop { position: 0; color: OB.selfViewTop }
                    GradientStop { position: 1; color: OB.selfViewBottom }
                }
            }
            // An ellipse: a circle as high as the shoulders, stretched to their width.
            Rectangle {
                objectName: "selfShoulders"
                width: 0.5 * tile.height
                height: width
                x: 0.5 * tile.width - width / 2
                y: 1.02 * tile.height - height / 2
                radius: width / 2
                color: OB.selfViewShoulders
                transform: Scale { origin.x: 0.25 * tile.height; xScale: 0.62 * tile.width / (0.5 * tile.height) }
            }
            Rectangle {
                objectName: "selfHead"
                width: 0.42 * tile.height
                height: width
                x: 0.5 * tile.width - width / 2
                y: 0.48 * tile.height - height / 2
                radius: width / 2
                color: OB.selfViewHead
            }
            Symbol {
                x: 4
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4
                name: "mic.fill"
                size: 8
                color: OB.white
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 7
            color: "transparent"
            border.color: Kit.faded(OB.white, 0.6)
            border.width: 1
        }
    }
}
