import Voxquill.Kit
import Voxquill.Account
import Voxquill.SettingsPage
import QtQuick

// A username account's rows: the password (with its change form) and the recovery code (with
// its confirmation and the new code's card).
Column {
    id: rows

    required property UsernameAccountRows model
    property string username

    width: parent ? parent.width : implicitWidth
    Component.onCompleted: model.reset()

    FrameRow {
        objectName: "passwordRow"
        title: qsTrId("account.password")
        detail: rows.model.passwordDetail
        trailing: FrameButton {
            objectName: "changePasswordStart"
            visible: !rows.model.editingPassword
            kind: "soft"
            text: qsTrId("account.settings.change")
            onClicked: rows.model.editPassword()
        }
        below: Column {
            visible: rows.model.editingPassword
            width: parent ? parent.width : 0
            // Hidden, it takes no room: the slot below the row sizes to its children's bounds.
            height: visible ? implicitHeight : 0
            spacing: 10
            SettingsSecureField {
                objectName: "currentPassword"
                width: Math.min(320, parent.width)
                placeholder: qsTrId("account.settings.currentPassword")
                text: rows.model.currentPassword
                onTextChanged: rows.model.currentPassword = text
            }
            SettingsSecureField {
                objectName: "newPassword"
                width: Math.min(320, parent.width)
                placeholder: qsTrId("account.newPassword")
                text: rows.model.newPassword
                onTextChanged: rows.model.newPassword = text
            }
            SettingsText {
                objectName: "passwordError"
                visible: text.length > 0
                width: parent.width
                text: rows.model.passwordError
                size: 12
                color: Frame.danger
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                FrameButton {
                    kind: "soft"
                    text: qsTrId("common.cancel")
                    onClicked: rows.model.cancelPassword()
                }
                FrameButton {
                    objectName: "changePassword"
                    kind: "dark"
                    compact: true
                    enabled: rows.model.canChangePassword
                    text: qsTrId("account.settings.changePassword")
                    onClicked: rows.model.changePassword()
                }
            }
        }
    }
    FrameRowDivider {}
    FrameRow {
        objectName: "codeRow"
        title: qsTrId("account.recover.code")
        detail: rows.model.codeDetail
        trailing: Row {
            spacing: 8
            FrameButton {
                visible: rows.model.confirmingCode
                kind: "soft"
                text: qsTrId("common.cancel")
                onClicked: rows.model.cancelNewCode()
            }
            FrameButton {
                objectName: "newCodeConfirm"
                visible: rows.model.confirmingCode
                kind: "dark"
                compact: true
                enabled: !rows.model.busy
                text: qsTrId("account.settings.newCodeConfirm")
                onClicked: rows.model.makeNewCode()
            }
            FrameButton {
                objectName: "newCodeStart"
                visible: !rows.model.confirmingCode && rows.model.newCode.length === 0
                kind: "soft"
                text: qsTrId("account.settings.newCode")
                onClicked: rows.model.askForNewCode()
            }
        }
        below: Column {
            width: parent ? parent.width : 0
            spacing: 10
            visible: rows.model.newCode.length > 0 || rows.model.codeError.length > 0
            height: visible ? implicitHeight : 0
            // The new code, shown once: selectable, with its copy button and the tip to keep a
            // picture of it.
            RecoveryCodeCard {
                objectName: "codeCard"
                visible: rows.model.newCode.length > 0
                groupedCode: rows.model.newCode
                username: rows.username
                onCopyRequested: rows.model.copyCode()
            }
            PhotoTip {
                visible: rows.model.newCode.length > 0
            }
            Row {
                visible: rows.model.newCode.length > 0
                anchors.right: parent.right
                FrameButton {
                    objectName: "codeDone"
                    kind: "dark"
                    compact: true
                    text: qsTrId("common.done")
                    onClicked: rows.model.doneWithCode()
                }
            }
            SettingsText {
                objectName: "codeError"
                visible: rows.model.newCode.length === 0 && text.length > 0
                width: parent.width
                text: rows.model.codeError
                size: 12
                color: Frame.danger
            }
        }
    }
    FrameRowDivider {}
}
