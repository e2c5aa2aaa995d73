import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The drawn team chat: a workspace sidebar with two channels and two direct messages, and the
// open conversation with the friend holding one received `question` above a composer with
// `field` in it. `narrow` makes the sidebar 120 wide instead of 140.
DrawnWindow {
    id: window

    property string question
    property bool narrow: false
    // The composer's field.
    property Item field: null

    title: qsTrId("onboarding.app.chat")
    titleBar: OB.chatBar
    titleColor: OB.white
    centeredTitle: true

    Item {
        id: content
        width: window.width
        implicitHeight: Math.max(210, conversation.implicitHeight)

        Rectangle {
            id: sidebar
            objectName: "chatSidebar"
            width: window.narrow ? 120 : 140
            height: parent.height
            color: OB.chatBar
            Column {
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 8
                KitText {
                    text: "Acme"
                    size: 14
                    weight: Font.Bold
                    color: OB.white
                    bottomPadding: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Repeater {
                    model: ["# general", "# launch"]
                    KitText {
                        required property string modelData
                        text: modelData
                        size: 12.5
                        color: Kit.faded(OB.white, 0.85)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                KitText {
                    text: qsTrId("onboarding.app.directMessages")
                    size: 10.5
                    weight: Font.Medium
                    color: Kit.faded(OB.white, 0.6)
                    topPadding: 6
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Rectangle {
                    objectName: "openConversationRow"
                    width: parent.width
                    height: friendRow.implicitHeight + 8
                    radius: 5
                    color: OB.chatSelected
                    Row {
                        id: friendRow
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 4
                            color: OB.white
                        }
                        KitText {
                            text: Scenes.friendName
                            size: 12.5
                            color: OB.white
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
                Row {
                    leftPadding: 6
                    rightPadding: 6
                    spacing: 6
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: OB.chatPresence
                    }
                    KitText {
                        text: Scenes.colleagueFirstName
                        size: 12.5
                        color: Kit.faded(OB.white, 0.85)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }

        Item {
            id: conversation
            objectName: "chatConversation"
            x: sidebar.width
            width: parent.width - sidebar.width
            height: parent.height
            implicitHeight: 35 + 14 + message.implicitHeight + 8 + 12 + composer.height + 12

            KitText {
                height: 34
                leftPadding: 14
                rightPadding: 14
                verticalAlignment: Text.AlignVCenter
                text: Scenes.friendName
                size: 13
                weight: Font.DemiBold
                color: Frame.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Rectangle {
                y: 34
                width: parent.width
                height: 1
                color: OB.hairline
            }
            Row {
                id: message
                objectName: "chatMessage"
                x: 14
                y: 35 + 14
                spacing: 10
                bottomPadding: 14
                Rectangle {
                    width: 30
                    height: 30
                    radius: 6
                    color: OB.chatAvatar
                }
                Column {
                    width: conversation.width - 28 - 40
                    spacing: 2
                    Row {
                        spacing: 5
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Scenes.friendName
                            size: 12.5
                            weight: Font.Bold
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "9:41"
                            size: 11
                            color: Frame.faint
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    KitText {
                        objectName: "chatQuestion"
                        width: parent.width
                        text: window.question
                        size: 13
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            Rectangle {
                id: composer
                objectName: "chatComposer"
                x: 12
                width: parent.width - 24
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                height: 24 + fieldSlot.height + 4
                radius: 8
                color: OB.composerFill
                border.color: OB.chipLine
                border.width: 1
                // The formatting bar; the link is the icon face's, which every desktop has.
                Row {
                    objectName: "formattingBar"
                    x: 10
                    height: 24
                    Accessible.ignored: true
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "B  I  S  ·  "
                        size: 10.5
                        color: Frame.muted
                    }
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "link"
                        size: 10.5
                        color: Frame.muted
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "  ·  ≡"
                        size: 10.5
                        color: Frame.muted
                    }
                }
                Item {
                    id: fieldSlot
                    x: 4
                    y: 24
                    width: parent.width - 8
                    height: window.field ? window.field.implicitHeight : 0
                    children: window.field ? [window.field] : []
                }
                Binding {
                    target: window.field
                    property: "width"
                    value: fieldSlot.width
                    when: window.field !== null
                }
            }
        }
    }
}
