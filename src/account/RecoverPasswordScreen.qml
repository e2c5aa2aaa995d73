import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The second step of a recovery: the account the code belongs to and its new password.
AuthSplit {
    id: screen

    required property AccountActions actions
    required property AuthFlow flow

    art: "checkmark.circle.fill"
    action: qsTrId("account.recover.setPassword")
    canAct: form.canAct
    busy: form.busy
    onBack: flow.go(AuthFlow.RecoverCode)
    onAct: form.submit()

    RecoverPasswordForm {
        id: form
        actions: screen.actions
        flow: screen.flow
        password: passwordInput.text
    }

    AuthProgress { done: 2 }
    AuthTitle { title: qsTrId("account.found.title") }
    Rectangle {
        objectName: "foundCard"
        width: parent.width
        height: found.implicitHeight + 28
        radius: 12
        color: OB.greenTint
        border.color: Frame.accent
        border.width: 1.5
        Column {
            id: found
            x: 16
            y: 14
            width: parent.width - 32
            spacing: 3
            KitText {
                text: qsTrId("account.found.yourUsername")
                size: 13
                color: Frame.text3
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            TextEdit {
                objectName: "foundUsername"
                width: parent.width
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                text: screen.flow.username
                font: Kit.systemFont(19, Font.DemiBold)
                color: Frame.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    Item { width: 1; height: 20 }
    AuthField {
        id: passwordInput
        objectName: "passwordField"
        label: qsTrId("account.newPassword")
        secure: true
        note: qsTrId("account.password.rule")
        onSubmitted: form.submit()
    }
    AuthError { objectName: "authError"; message: form.error }

    below: KitText {
        width: parent ? parent.width : implicitWidth
        horizontalAlignment: Text.AlignHCenter
        text: qsTrId("account.signsOutOthers")
        size: 12.5
        color: Frame.text3
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
