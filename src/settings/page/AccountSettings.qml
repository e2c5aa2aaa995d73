import Voxquill.Kit
import Voxquill.Account
import Voxquill.SettingsPage
import QtQuick

// The account section: the session's error, then who is signed in with sign-out, the username
// rows, deletion and the legal links; signed out, why to sign in, the sign-in buttons and the
// legal notice.
Column {
    id: page

    required property SettingsPages pages
    property SessionStore session
    property AccountActions accountActions
    readonly property AccountSettingsModel account: pages.account

    spacing: 14
    Component.onCompleted: if (account) account.reset()

    SessionErrorBanner {
        width: page.width
        session: page.session
    }

    FrameGroup {
        objectName: "accountGroup"
        visible: page.account !== null && page.account.signedIn
        width: page.width
        topPadding: 4
        leadingPadding: 16
        bottomPadding: 4
        trailingPadding: 16

        FrameRow {
            objectName: "accountRow"
            title: page.account ? page.account.rowTitle : ""
            detail: page.account ? page.account.rowDetail : ""
            trailing: FrameButton {
                objectName: "signOut"
                kind: "soft"
                text: qsTrId("settings.general.signOut")
                onClicked: page.account.signOut()
            }
        }
        FrameRowDivider {}
        Loader {
            width: parent.width
            active: page.account !== null && page.account.signedIn && page.account.username.length > 0
                    && page.pages.username !== null
            sourceComponent: UsernameRows {
                model: page.pages.username
                username: page.account.username
            }
        }
        FrameRow {
            objectName: "deleteRow"
            title: qsTrId("settings.account.delete.title")
            detail: page.account && page.account.confirmingDelete ? qsTrId("settings.account.delete.confirmDetail") : ""
            trailing: Row {
                spacing: 8
                FrameButton {
                    objectName: "deleteStart"
                    visible: page.account !== null && !page.account.confirmingDelete
                    enabled: page.account !== null && !page.account.busy
                    kind: "danger"
                    text: qsTrId("settings.account.delete.start")
                    onClicked: page.account.startDelete()
                }
                FrameButton {
                    objectName: "deleteKeep"
                    visible: page.account !== null && page.account.confirmingDelete
                    kind: "soft"
                    text: qsTrId("settings.feedback.delete.keep")
                    onClicked: page.account.keepAccount()
                }
                FrameButton {
                    objectName: "deleteConfirm"
                    visible: page.account !== null && page.account.confirmingDelete
                    kind: "danger"
                    text: qsTrId("settings.account.delete.confirm")
                    onClicked: page.account.confirmDelete()
                }
            }
        }
    }
    Row {
        objectName: "legalLinks"
        visible: page.account !== null && page.account.signedIn
        x: 4
        spacing: 6
        SettingsLink {
            text: qsTrId("settings.general.terms")
            url: page.account ? page.account.termsUrl : ""
            onOpen: (url) => page.account.openLink(url)
        }
        KitText { text: "·"; size: 12; color: Frame.faint; Accessible.ignored: true }
        SettingsLink {
            text: qsTrId("settings.general.privacy")
            url: page.account ? page.account.privacyUrl : ""
            onOpen: (url) => page.account.openLink(url)
        }
    }

    SettingsText {
        visible: page.account !== null && !page.account.signedIn
        width: page.width
        text: qsTrId("settings.general.signedOut.body")
        font: Frame.rowDetail
        color: Frame.text3
    }
    Loader {
        objectName: "accountSignIn"
        active: page.account !== null && !page.account.signedIn && page.session !== null && page.accountActions !== null
        visible: active
        sourceComponent: SignInButtons {
            session: page.session
            actions: page.accountActions
            dark: false
        }
    }
    // Our own sentence with the two pages as Markdown links; only https links open.
    Text {
        objectName: "legalNotice"
        visible: page.account !== null && !page.account.signedIn
        width: page.width
        text: page.account ? page.account.legalNotice() : ""
        textFormat: Text.MarkdownText
        wrapMode: Text.Wrap
        font: Kit.systemFont(12)
        color: Frame.muted
        linkColor: Frame.accent
        onLinkActivated: (link) => page.account.openLink(link)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
