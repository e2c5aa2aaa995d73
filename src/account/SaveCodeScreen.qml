import Voxquill.Kit
import Voxquill.Account
import QtQuick

// A new account's (or a recovered account's new) recovery code, shown once; continuing signs the
// person in with the session held back until now.
AuthSplit {
    id: screen

    required property AccountActions actions
    property string code: actions.pendingCode
    property string username: actions.pendingUsername
    property bool recovered: actions.pendingRecovered

    signal continued

    hasBack: false
    art: recovered ? "sparkles" : "text.badge.checkmark"
    action: recovered ? qsTrId("account.recovered.action") : qsTrId("common.continue")
    onAct: continued()

    AuthTitle {
        title: screen.recovered ? qsTrId("account.newCode.title") : qsTrId("account.saveCode.title")
        subtitle: screen.recovered ? qsTrId("account.newCode.subtitle") : qsTrId("account.saveCode.subtitle")
    }
    RecoveryCodeCard {
        objectName: "recoveryCodeCard"
        groupedCode: screen.actions.groupedCode(screen.code)
        username: screen.username
        onCopyRequested: screen.actions.copyRecoveryCode(screen.code)
    }
    Item { width: 1; height: 16 }
    PhotoTip {}
}
