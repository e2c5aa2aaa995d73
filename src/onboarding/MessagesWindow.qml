import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The drawn phone-style messages window: the contact's avatar and name over one conversation
// holding a single received message, and a composer row with `field` between the attach and send
// symbols. The contact and the message are shown as given.
DrawnWindow {
    id: window

    property string contact
    property string message
    // The composer's field, placed between the two symbols.
    property Item field: null

    title: ""
    titleBar: OB.messagesBar
    titleColor: Frame.muted
    centeredTitle: true

    Item {
        id: content
        width: window.width
        implicitHeight: Math.max(220, header.height + 1 + 14 + thread.implicitHeight + 10 + composer.height)

        Rectangle {
            id: header
            width: parent.width
            height: headerColumn.implicitHeight + 16
            color: OB.messagesBar
            Column {
                id: headerColumn
                y: 8
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Rectangle {
                    objectName: "contactAvatar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 38
                    height: 38
                    radius: 19
                    gradient: Gradient {
                        GradientStop { position: 0; color: OB.contactTop }
                        GradientStop { position: 1; color: OB.contactBottom }
                    }
                    KitText {
                        objectName: "contactInitial"
                        anchors.centerIn: parent
                        text: Scenes.initial(window.contact)
                        size: 17
                        weight: Font.DemiBold
                        color: OB.white
                        Accessible.ignored: true
                    }
                }
                KitText {
                    objectName: "contactName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: window.contact
                    size: 11.5
                    color: Frame.ink
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Rectangle {
            id: hairline
            y: header.height
            width: parent.width
            height: 1
            color: OB.hairline
        }
        Column {
            id: thread
            x: 14
            y: header.height + 1 + 14
            width: parent.width - 28
            spacing: 6
            bottomPadding: 14
            KitText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "9:41"
                size: 10.5
                weight: Font.Medium
                color: Frame.faint
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Rectangle {
                objectName: "receivedBubble"
                width: Math.min(300, bubbleText.implicitWidth + 24)
                height: bubbleText.implicitHeight + 16
                radius: 17
                color: OB.bubbleGrey
                KitText {
                    id: bubbleText
                    objectName: "receivedMessage"
                    x: 12
                    y: 8
                    width: Math.min(implicitWidth, 300 - 24)
                    text: window.message
                    size: 13.5
                    color: OB.black
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Item {
            id: composer
            objectName: "composerRow"
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.max(fieldSlot.height, attach.implicitHeight, send.implicitHeight) + 12
            Symbol {
                id: attach
                x: 12
                anchors.bottom: fieldSlot.bottom
                name: "plus.circle.fill"
                size: 20
                color: OB.attachGrey
            }
            Item {
                id: fieldSlot
                x: attach.x + attach.implicitWidth + 8
                width: send.x - 8 - x
                height: window.field ? window.field.implicitHeight : 0
                children: window.field ? [window.field] : []
            }
            Binding {
                target: window.field
                property: "width"
                value: fieldSlot.width
                when: window.field !== null
            }
            Symbol {
                id: send
                objectName: "sendSymbol"
                x: parent.width - 12 - implicitWidth
                anchors.bottom: fieldSlot.bottom
                name: "arrow.up.circle.fill"
                size: 22
                color: OB.sendBlue
            }
        }
    }
}
