import Voxquill.Kit
import Voxquill.History
import QtQuick
import QtQuick.Controls

// The account's takes by day, with the search and the list menu in the first day's caption;
// the sign-in prompt without an account and a short explanation without takes.
Column {
    id: view

    required property HistoryList list

    spacing: 0

    // ---- The states without a list

    Column {
        objectName: "placeholder"
        visible: view.list.state !== "list"
        width: parent.width
        topPadding: 56
        bottomPadding: 56
        spacing: 12

        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: view.list.state === "signedOut" ? "lock" : "text.bubble"
            size: 28
            font.weight: Font.Light
            color: Frame.faint
        }
        KitText {
            objectName: "placeholderTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.list.state === "signedOut" ? qsTrId("history.signedOut.title")
                                                   : qsTrId("history.empty.title")
            size: 14
            weight: Font.DemiBold
            color: Frame.ink
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        KitText {
            objectName: "emptyDetail"
            visible: view.list.state === "empty"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(340, parent.width)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Texts.format("history.empty.detail %@", [view.list.dictationKeys])
            size: 12.5
            color: Frame.muted
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            visible: view.list.state === "signedOut"
            anchors.horizontalCenter: parent.horizontalCenter
            width: signInButton.implicitWidth
            height: signInButton.implicitHeight + 2
            FrameButton {
                id: signInButton
                objectName: "signInButton"
                y: 2
                kind: "dark"
                text: qsTrId("history.signedOut.signIn")
                onClicked: view.list.signIn()
            }
        }
    }

    // ---- The caption, with the tools

    component Caption: Column {
        id: caption
        property string title
        width: parent ? parent.width : 0
        spacing: 0

        ListCaption {
            width: parent.width
            text: caption.title

            Row {
                objectName: "clearConfirmation"
                visible: view.list.confirmingClear
                spacing: 10
                anchors.verticalCenter: parent.verticalCenter
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("history.clear.confirm")
                    size: 12
                    color: Frame.muted
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                HistoryTextButton {
                    objectName: "clearCancel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("common.cancel")
                    ink: Frame.text3
                    onClicked: view.list.confirmingClear = false
                }
                HistoryTextButton {
                    objectName: "clearDelete"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("common.delete")
                    ink: Frame.danger
                    onClicked: view.list.confirmClear()
                }
            }
            HistoryIconButton {
                objectName: "searchSwitch"
                implicitWidth: 22
                implicitHeight: 18
                symbol: "magnifyingglass"
                symbolSize: 12
                weight: Font.Medium
                ink: view.list.searching ? Frame.ink : Frame.faint
                help: qsTrId("home.search.help")
                Accessible.checkable: true
                Accessible.checked: view.list.searching
                onClicked: view.list.toggleSearch()
            }
            HistoryIconButton {
                id: menuButton
                objectName: "listMenuButton"
                implicitWidth: 22
                implicitHeight: 18
                symbol: "ellipsis"
                symbolSize: 12
                weight: Font.DemiBold
                ink: Frame.faint
                help: qsTrId("home.history.menu.help")
                onClicked: listMenu.open()

                Popup {
                    id: listMenu
                    objectName: "listMenu"
                    y: menuButton.height + 4
                    x: menuButton.width - width
                    padding: 10
                    background: Rectangle {
                        radius: 8
                        color: Frame.surface
                        border.color: Frame.rowLine
                    }
                    contentItem: Column {
                        spacing: 8
                        Row {
                            spacing: 8
                            FrameSwitch {
                                objectName: "keepAudioSwitch"
                                text: Texts.format("history.keepAudio %lld", [20])
                                checked: view.list.keepAudio
                                onToggled: view.list.keepAudio = checked
                            }
                            KitText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: Texts.format("history.keepAudio %lld", [20])
                                size: 12.5
                            }
                        }
                        Rectangle { width: parent.width; height: 1; color: Frame.hairline }
                        HistoryTextButton {
                            objectName: "clearItem"
                            text: qsTrId("history.clear")
                            ink: Frame.ink
                            onClicked: {
                                listMenu.close()
                                view.list.confirmingClear = true
                            }
                        }
                    }
                }
            }
        }
        FrameTextField {
            objectName: "searchField"
            visible: view.list.searching
            width: parent.width
            placeholder: qsTrId("home.search.placeholder")
            text: view.list.query
            onTextChanged: view.list.query = text
        }
        Item { visible: view.list.searching; width: 1; height: 12 }
    }

    // ---- A search that matched nothing

    Column {
        objectName: "noResults"
        visible: view.list.state === "list" && view.list.count === 0
        width: parent.width
        Caption {
            title: qsTrId("home.history.title")
        }
        KitText {
            objectName: "noResultsText"
            width: parent.width
            text: Texts.format("home.search.none %@", [view.list.query])
            size: 13
            color: Frame.muted
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // ---- The days and their takes

    // A closed window keeps no rows: each take filed would otherwise rebuild a row for every take
    // kept, in a window no one sees, and hold them all.
    Repeater {
        model: view.list.state === "list" && view.Window.visibility !== Window.Hidden ? view.list : null

        delegate: DayBoxRow {
            id: entry

            required property int index
            required property var model

            width: view.width
            firstCaption: Component {
                Caption { title: entry.dayLabel }
            }

            HistoryRowView {
                width: parent.width
                list: view.list
                index: entry.index
                time: entry.model.time
                text: entry.model.text
                body: entry.model.body
                failedMessage: entry.model.failedMessage
                offersRetry: entry.model.offersRetry
                retrying: entry.model.retrying
                spoken: entry.model.spoken
                isLong: entry.model.isLong
                showsFull: entry.model.showsFull
                expanded: entry.model.expanded
                spokenOpen: entry.model.spokenOpen
                offersSpoken: entry.model.offersSpoken
                offersCopy: entry.model.offersCopy
                copied: entry.model.copied
                canPlay: entry.model.canPlay
                playing: entry.model.playing
                translated: entry.model.translated
                hasChip: entry.model.hasChip
                chipKind: entry.model.chipKind
                chipLabel: entry.model.chipLabel
                chipBefore: entry.model.chipBefore
                chipAfter: entry.model.chipAfter
                chipTinted: entry.model.chipTinted
                chipForm: entry.model.chipForm
                chipContext: entry.model.chipContext
                chipExtra: entry.model.chipExtra
            }
        }
    }
}
