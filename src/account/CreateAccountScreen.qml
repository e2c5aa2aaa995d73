import Voxquill.Kit
import Voxquill.Account
import QtQuick

// A new username account: the name checked as it is typed, the password, the verification when
// the service asks for one, and the registration.
AuthSplit {
    id: screen

    required property AccountActions actions
    required property AuthFlow flow

    art: "plus.circle.fill"
    action: qsTrId("account.create.action")
    canAct: form.canAct
    busy: form.busy
    onBack: flow.go(AuthFlow.Chooser)
    onAct: form.submit()

    CreateAccountForm {
        id: form
        objectName: "createForm"
        actions: screen.actions
        flow: screen.flow
        username: nameInput.text
        password: passwordInput.text
    }

    AuthTitle { title: qsTrId("account.create.title"); subtitle: qsTrId("account.create.subtitle") }
    AuthField {
        id: nameInput
        objectName: "usernameField"
        label: qsTrId("account.username")
        note: form.usernameNote
        tone: form.usernameTone === CreateAccountForm.Good ? "good"
            : form.usernameTone === CreateAccountForm.Bad ? "bad" : "plain"
        onSubmitted: form.submit()
    }
    AuthField {
        id: passwordInput
        objectName: "passwordField"
        label: qsTrId("account.password")
        secure: true
        note: qsTrId("account.password.rule")
        onSubmitted: form.submit()
    }
    TurnstileBox {
        objectName: "turnstileBox"
        visible: form.challenge === CreateAccountForm.On
        active: form.challenge === CreateAccountForm.On
        url: form.widgetUrl
        reload: form.turnstileReload
        failed: form.turnstileFailed
        onAnswered: (token, interactive) => form.turnstileAnswered(token, interactive)
        onExpired: form.turnstileExpired()
        onFailure: (message) => form.turnstileError(message)
        onRetry: form.retryTurnstile()
        onOpenExternally: (url) => screen.actions.openPage(url)
    }
    AuthError { objectName: "authError"; message: form.error }

    below: AuthLink {
        prompt: qsTrId("account.create.haveOne")
        link: qsTrId("account.signIn.link")
        onActivated: screen.flow.go(AuthFlow.SignIn)
    }

    Component.onCompleted: form.askForChallenge()
}
