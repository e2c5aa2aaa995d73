import QtQuick
import QtQuick.Controls
import Voxquill.Kit
import Voxquill.Window

// The signed-in person at the sidebar's foot: a disc with their initial and their name. A click
// anywhere opens the account settings; signed out, a prompt and a sign-in button say so too.
Column {
    id: user

    required property MainWindowModel model
    required property SidebarModel sidebar

    Item {
        width: parent.width
        height: 7
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Frame.navRule
        }
    }

    KitButton {
        id: row
        objectName: "userRow"
        width: parent.width
        leftPadding: 8
        rightPadding: 8
        topPadding: 10
        Accessible.role: Accessible.Button
        Accessible.name: user.sidebar.userName
        onClicked: user.model.openSettingsSection("account")

        contentItem: Item {
            implicitHeight: Math.max(22, names.implicitHeight)
            Rectangle {
                id: avatar
                width: 22
                height: 22
                radius: 11
                anchors.verticalCenter: parent.verticalCenter
                color: Frame.avatar
                KitText {
                    anchors.centerIn: parent
                    text: user.sidebar.userInitial
                    size: 10
                    weight: Font.DemiBold
                    color: "white"
                    Accessible.ignored: true
                }
            }
            Column {
                id: names
                anchors { left: avatar.right; leftMargin: 8; right: signIn.visible ? signIn.left : parent.right
                          rightMargin: signIn.visible ? 4 : 0; verticalCenter: parent.verticalCenter }
                spacing: 1
                KitText {
                    objectName: "userName"
                    width: parent.width
                    text: user.sidebar.userName
                    size: 12
                    color: Frame.text2
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                KitText {
                    visible: !user.sidebar.signedIn
                    width: parent.width
                    text: qsTrId("frame.user.signInPrompt")
                    size: 11
                    color: Frame.muted
                    wrapMode: Text.Wrap
                }
            }
            KitButton {
                id: signIn
                objectName: "userSignIn"
                visible: !user.sidebar.signedIn
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("frame.user.signIn")
                onClicked: user.model.openSettingsSection("account")
                contentItem: KitText {
                    text: qsTrId("frame.user.signIn")
                    size: 11.5
                    weight: Font.DemiBold
                    color: Frame.accent
                }
                background: null
                LinkPointer { }
            }
        }
        background: null
    }
}
