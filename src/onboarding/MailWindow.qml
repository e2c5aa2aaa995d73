import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The drawn mail composer: a toolbar, the To line with the recipient chip (the colleague unless
// `to` is given), the Cc line, the Subject line (the launch plan unless `subject` is given) and
// `field` as the body. A given recipient or subject is shown as it is.
DrawnWindow {
    id: window

    property var to: null
    property var subject: null
    // The body's field.
    property Item field: null

    readonly property bool hasTo: to !== null && to !== undefined
    readonly property bool hasSubject: subject !== null && subject !== undefined

    title: qsTrId("onboarding.app.newMessage")
    titleBar: OB.paperBar
    titleColor: Frame.muted
    centeredTitle: true

    Column {
        width: window.width

        Rectangle {
            objectName: "mailToolbar"
            width: parent.width
            height: 30
            color: OB.composerFill
            Row {
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "paperplane.fill"
                    size: 12
                    color: OB.mailBlue
                }
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Aa"
                    size: 12
                    color: Frame.muted
                    Accessible.ignored: true
                }
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "paperclip"
                    size: 12
                    color: Frame.muted
                }
            }
        }
        MailHeaderLine {
            objectName: "toLine"
            label: qsTrId("onboarding.app.to")
            Rectangle {
                objectName: "recipientChip"
                anchors.verticalCenter: parent.verticalCenter
                width: recipient.implicitWidth + 12
                height: recipient.implicitHeight + 4
                radius: 4
                color: OB.recipientFill
                KitText {
                    id: recipient
                    objectName: "recipient"
                    anchors.centerIn: parent
                    text: window.hasTo ? window.to : Scenes.colleagueFullName
                    size: 12.5
                    color: OB.mailBlue
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        MailHeaderLine {
            label: qsTrId("onboarding.app.cc")
        }
        MailHeaderLine {
            label: qsTrId("onboarding.app.subject")
            KitText {
                objectName: "subject"
                anchors.verticalCenter: parent.verticalCenter
                text: window.hasSubject ? window.subject : qsTrId("onboarding.app.launchPlan")
                size: 12.5
                color: Frame.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Item {
            id: body
            objectName: "mailBody"
            width: parent.width
            height: fieldSlot.height + 24
            Item {
                id: fieldSlot
                x: 12
                y: 12
                width: parent.width - 24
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
