import Voxquill.Kit
import Voxquill.Account
import QtQuick

// Sign-in with a username and a password; a success signs the person in at once.
AuthSplit {
    id: screen

    required property AccountActions actions
    required property AuthFlow flow

    art: "lock"
    action: qsTrId("account.signIn.action")
    canAct: form.canAct
    busy: form.busy
    onBack: flow.go(AuthFlow.Chooser)
    onAct: form.submit()

    UsernameSignInForm {
        id: form
        actions: screen.actions
        flow: screen.flow
        username: nameInput.text
        password: passwordInput.text
    }

    AuthTitle { title: qsTrId("account.signIn.title"); subtitle: qsTrId("account.signIn.subtitle") }
    AuthField {
        id: nameInput
        objectName: "usernameField"
        label: qsTrId("account.username")
        onSubmitted: form.submit()
    }
    AuthField {
        id: passwordInput
        objectName: "passwordField"
        label: qsTrId("account.password")
        secure: true
        onSubmitted: form.submit()
    }
    AuthError { objectName: "authError"; message: form.error }

    below: AuthLink {
        prompt: qsTrId("account.signIn.forgot")
        link: qsTrId("account.recover.link")
        onActivated: screen.flow.go(AuthFlow.RecoverCode)
    }
}
