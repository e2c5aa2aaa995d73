import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The sign-in page: on the left the brand, the title, the sign-ins, the waiting and error rows
// and the way out; on the right the hero. Used by the walkthrough's sign-in step and by the
// standalone sign-in page (`inWalkthrough` false). It only starts sign-ins; what they change comes
// back through the session (busy, the browser waited on, the last error).
Item {
    id: page

    required property SessionStore session
    required property AccountActions actions
    property bool inWalkthrough: false
    // Whether a still picture of the page is drawn (no scrolling).
    property bool flat: false

    // The walkthrough's skip link and the page's "look around" link.
    signal skipped
    signal lookAround

    // The username-account screens stand in for the whole page while one is up.
    readonly property bool accountScreen: flow.step !== AuthFlow.Chooser || page.actions.hasPendingCode

    AuthFlow { id: flow }

    // Loaded by its address the first time one is up: the chooser's first frame waits for none
    // of the username screens' files.
    LazyView {
        objectName: "authStepView"
        anchors.fill: parent
        shown: page.accountScreen
        view: Qt.resolvedUrl("AuthStepView.qml")
        properties: ({
                         actions: page.actions,
                         flow: flow,
                         flat: page.flat
                     })
    }

    Rectangle {
        id: left
        objectName: "signInColumn"
        width: Math.round(page.width * 0.45)
        height: page.height
        color: OB.white
        visible: !page.accountScreen

        OBScroll {
            id: scroll
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
            flat: page.flat
            alignment: Qt.AlignVCenter

            Item {
                implicitHeight: rows.implicitHeight + 64
                Column {
                    id: rows
                    x: 56
                    y: 32
                    width: parent.width - 112
                    spacing: 0

                    KitText {
                        objectName: "brand"
                        // The product's name: the same in every language.
                        text: "Voxquill"
                        serif: true
                        size: 20
                        color: Frame.ink
                    }
                    Item { width: 1; height: 30 }
                    KitText {
                        objectName: "signInTitle"
                        width: parent.width
                        text: qsTrId("onboarding.signIn.title")
                        font: OB.h2
                        color: Frame.ink
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Item { width: 1; height: 10 }
                    KitText {
                        width: parent.width
                        text: qsTrId("onboarding.signIn.subtitle")
                        font: OB.sub
                        color: Frame.text3
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Item { width: 1; height: 26 }
                    Column {
                        objectName: "signInButtons"
                        width: parent.width
                        spacing: 10
                        enabled: !page.session.isBusy
                        OBButton {
                            objectName: "appleButton"
                            width: parent.width
                            kind: "dark"
                            wide: true
                            text: qsTrId("onboarding.signIn.apple")
                            leading: Component {
                                Symbol { name: "applelogo"; size: 16; color: OB.white }
                            }
                            onClicked: page.actions.signInWithApple()
                        }
                        OBButton {
                            objectName: "googleButton"
                            width: parent.width
                            kind: "white"
                            wide: true
                            text: qsTrId("onboarding.signIn.google")
                            leading: Component {
                                GoogleGlyph { width: 16; height: 16 }
                            }
                            onClicked: page.actions.signInWithGoogle()
                        }
                        Row {
                            width: parent.width
                            spacing: 12
                            topPadding: 2
                            bottomPadding: 2
                            Rectangle {
                                width: (parent.width - orText.width - 24) / 2
                                height: 1
                                color: OB.hairline
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            KitText {
                                id: orText
                                text: qsTrId("account.or")
                                size: 12.5
                                color: Frame.faint
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            Rectangle {
                                width: (parent.width - orText.width - 24) / 2
                                height: 1
                                color: OB.hairline
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        OBButton {
                            objectName: "usernameButton"
                            width: parent.width
                            kind: "white"
                            wide: true
                            text: qsTrId("account.useUsername")
                            onClicked: flow.go(AuthFlow.Create)
                        }
                    }
                    Item { width: 1; height: 12; visible: waiting.visible }
                    BrowserWaitRow {
                        id: waiting
                        session: page.session
                        actions: page.actions
                    }
                    Item { width: 1; height: 12; visible: error.visible }
                    KitText {
                        id: error
                        objectName: "signInError"
                        visible: text.length > 0
                        width: parent.width
                        text: page.session.lastError
                        size: 12.5
                        color: Frame.danger
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Item { width: 1; height: 16 }
                    SkipLink {
                        visible: page.inWalkthrough
                        anchors.horizontalCenter: parent.horizontalCenter
                        onClicked: page.skipped()
                    }
                    PlainLink {
                        objectName: "lookAround"
                        visible: !page.inWalkthrough
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTrId("signIn.lookAround")
                        size: 13
                        color: Frame.muted
                        onClicked: page.lookAround()
                    }
                    Item { width: 1; height: 14 }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        KitText {
                            text: qsTrId("account.lost")
                            size: 13
                            color: Frame.text3
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        PlainLink {
                            objectName: "lostAccount"
                            text: qsTrId("account.lost.link")
                            size: 13
                            weight: Font.DemiBold
                            color: Frame.accent
                            anchors.verticalCenter: parent.verticalCenter
                            onClicked: flow.go(AuthFlow.RecoverCode)
                        }
                    }
                }
            }
        }

        Text {
            id: footer
            objectName: "signInFooter"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            leftPadding: 56
            rightPadding: 56
            topPadding: 8
            bottomPadding: 28
            textFormat: Text.RichText
            text: page.actions.footer(Frame.accent)
            font: Kit.systemFont(12.5)
            color: Frame.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            onLinkActivated: (link) => page.actions.openPage(link)
            HoverHandler {
                cursorShape: footer.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: Texts.format("onboarding.signIn.footer %1$@ %2$@", [page.actions.termsUrl.toString(),
                page.actions.privacyUrl.toString()]).replace(/\[([^\]]*)\]\([^)]*\)/g, "$1")
        }
    }

    SignInHero {
        objectName: "signInHero"
        visible: !page.accountScreen
        anchors { left: left.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        flat: page.flat
    }
}
