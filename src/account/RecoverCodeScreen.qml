import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The first step of a recovery: the code as the person kept it; the service names its account.
AuthSplit {
    id: screen

    required property AccountActions actions
    required property AuthFlow flow

    art: "lock.shield"
    action: qsTrId("common.continue")
    canAct: form.canAct
    busy: form.busy
    onBack: flow.go(AuthFlow.Chooser)
    onAct: form.submit()

    RecoverCodeForm {
        id: form
        actions: screen.actions
        flow: screen.flow
        code: codeInput.text
    }

    AuthProgress { done: 1 }
    AuthTitle { title: qsTrId("account.recover.title"); subtitle: qsTrId("account.recover.subtitle") }
    AuthField {
        id: codeInput
        objectName: "codeField"
        label: qsTrId("account.recover.code")
        monospaced: true
        note: qsTrId("account.recover.codeNote")
        onSubmitted: form.submit()
    }
    AuthError { objectName: "authError"; message: form.error }

    below: AuthLink {
        link: qsTrId("account.recover.backToSignIn")
        onActivated: screen.flow.go(AuthFlow.Chooser)
    }
}
