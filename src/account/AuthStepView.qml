import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The username-account screen of the flow's step; a held recovery code comes first, whatever the
// step, so a code handed out is shown until the person continues.
Item {
    id: view

    required property AccountActions actions
    required property AuthFlow flow
    property bool flat: false

    Loader {
        id: screen
        objectName: "authScreen"
        anchors.fill: parent
        sourceComponent: view.actions.hasPendingCode ? saveCode
            : view.flow.step === AuthFlow.Create ? create
            : view.flow.step === AuthFlow.SignIn ? signIn
            : view.flow.step === AuthFlow.RecoverCode ? recoverCode
            : view.flow.step === AuthFlow.RecoverPassword ? recoverPassword : null
    }

    Component {
        id: create
        CreateAccountScreen { objectName: "createScreen"; actions: view.actions; flow: view.flow; flat: view.flat }
    }
    Component {
        id: signIn
        UsernameSignInScreen { objectName: "usernameSignInScreen"; actions: view.actions; flow: view.flow; flat: view.flat }
    }
    Component {
        id: recoverCode
        RecoverCodeScreen { objectName: "recoverCodeScreen"; actions: view.actions; flow: view.flow; flat: view.flat }
    }
    Component {
        id: recoverPassword
        RecoverPasswordScreen { objectName: "recoverPasswordScreen"; actions: view.actions; flow: view.flow; flat: view.flat }
    }
    Component {
        id: saveCode
        SaveCodeScreen {
            objectName: "saveCodeScreen"
            actions: view.actions
            flat: view.flat
            onContinued: {
                view.flow.go(AuthFlow.Chooser)
                view.actions.adoptPendingCode()
            }
        }
    }
}
