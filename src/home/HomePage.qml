import Voxquill.Kit
import Voxquill.History
import Voxquill.Home
import QtQuick

// The home tab: the greeting, the one setup step still missing, the account's takes and the
// figures beside them.
FramePage {
    id: page

    required property HomeModel home
    // The card that asks about the coach once more, placed by the window (none: never shown).
    property Component reask: null

    width: parent ? parent.width : 0
    columnWidth: 840
    Component.onCompleted: home.pageShown()

    Row {
        width: parent.width
        spacing: 20

        Column {
            id: main
            objectName: "homeMain"
            width: parent.width - 20 - 200
            spacing: 0

            PageHeader {
                objectName: "greeting"
                width: parent.width
                title: page.home.greeting
                Accessible.role: Accessible.StaticText
                Accessible.name: title
            }

            Column {
                objectName: "setupBanner"
                visible: page.home.banner.length > 0
                width: parent.width
                bottomPadding: 22
                Banner {
                    width: parent.width
                    wash: "redwood"
                    BannerTitle {
                        width: parent.width
                        size: 26
                        bottomPadding: 14
                        text: page.home.banner === "signIn" ? qsTrId("home.setup.signIn.title")
                                                            : qsTrId("home.setup.oneMoreStep.title")
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    KitText {
                        visible: page.home.banner === "consent"
                        width: parent.width
                        bottomPadding: 14
                        text: qsTrId("home.setup.consent.detail")
                        size: 13.5
                        color: Frame.text3
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    FrameButton {
                        objectName: "setupButton"
                        kind: "dark"
                        text: page.home.banner === "signIn" ? qsTrId("home.setup.signIn.button")
                                                            : qsTrId("home.setup.consent.button")
                        onClicked: page.home.banner === "signIn" ? page.home.signIn() : page.home.askConsent()
                    }
                }
            }

            HistoryListView {
                objectName: "historyList"
                width: parent.width
                list: page.home.history
            }
        }

        Column {
            objectName: "homeSide"
            width: 200
            topPadding: 52
            spacing: 14
            HomeStatsCard {
                objectName: "statsCard"
                width: parent.width
                home: page.home
            }
        }
    }

    // The coach asked about once more, over the page's bottom edge.
    floating: Loader {
        objectName: "reaskCard"
        active: page.reask !== null && page.home.reasks
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        sourceComponent: page.reask
    }
}
