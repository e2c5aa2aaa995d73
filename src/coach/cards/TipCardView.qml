import QtQuick
import Voxquill.Kit
import Voxquill.Findings
import Voxquill.Pill
import Voxquill.Coach

// The coach's card on the pill: a one-line capsule (34 high, at most 560 wide) with the lead
// finding in a few words; a click opens the card (472 wide, 787 with the chat column) with its
// header, the findings, and the correction actions or the link to all suggestions, and beside it
// the follow-up chat once asked for. A click that no inner control takes engages the card, and so
// does the pointer entering the opened card.
Item {
    id: view

    required property TipCard card
    readonly property bool expanded: card.expanded
    readonly property color tone: cardInk.tone(card.kind)
    // The pill's card state, and its dwell countdown while one runs.
    readonly property CardState cardState: card.cardState
    readonly property bool clocked: cardState !== null && cardState.hasTipClock
    // The pill's capsule, whose levels the chat's composer draws while a question is dictated.
    property CapsuleState capsule: null

    implicitWidth: expanded ? card.expandedWidth : Math.min(collapsedRow.implicitWidth + 32, 560)
    implicitHeight: expanded ? Math.max(content.implicitHeight, card.chatting ? chatColumn.implicitHeight : 0) + 32 : 34
    width: implicitWidth
    height: implicitHeight

    CardInk { id: cardInk }

    Accessible.role: Accessible.Grouping
    Accessible.name: card.headline
    Keys.onEscapePressed: card.closeChat()

    Rectangle {
        objectName: "cardSurface"
        anchors.fill: parent
        radius: view.expanded ? 20 : 17
        color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        border.width: 1
        border.color: Kit.faded(BrandPalette.ink, 0.12)
    }

    // A click anywhere no control takes engages the card.
    MouseArea {
        anchors.fill: parent
        onClicked: view.card.engage()
    }
    HoverHandler {
        onHoveredChanged: if (hovered && view.expanded) view.card.engage()
    }

    // The collapsed line: one button named by the change it shows, then the countdown.
    Row {
        id: collapsedRow
        visible: !view.expanded
        x: 16
        height: 34
        spacing: 9
        KitButton {
            id: collapsedLine
            objectName: "collapsedLine"
            height: 34
            width: Math.min(implicitWidth, 560 - 32 - (ring.visible ? ring.width + collapsedRow.spacing : 0))
            padding: 0
            clip: true
            contentItem: Row {
                spacing: 9
                Symbol {
                    name: view.card.kindSymbol
                    size: 12
                    font.weight: Font.DemiBold
                    color: view.tone
                    anchors.verticalCenter: parent.verticalCenter
                }
                BriefLineText {
                    anchors.verticalCenter: parent.verticalCenter
                    brief: view.card.line
                    maximumWidth: 560 - 32 - 12 - 9 - (ring.visible ? ring.width + collapsedRow.spacing : 0)
                    size: 12
                    spacing: 9
                    tint: view.tone; ink: BrandPalette.ink; muted: cardInk.said
                }
            }
            LinkPointer {}
            Accessible.role: Accessible.Button
            Accessible.name: view.card.lineText
            onClicked: view.card.engage()
        }
        CountdownRing {
            id: ring
            objectName: "lineRing"
            visible: view.clocked
            anchors.verticalCenter: parent.verticalCenter
            size: 12
            fraction: view.clocked ? view.cardState.tipClockFraction : 0
            secondsLeft: view.clocked ? view.cardState.tipClockSeconds : 0
            running: view.clocked && view.cardState.tipClockRunning
            tint: view.tone
        }
    }

    Column {
        id: content
        objectName: "expandedCard"
        visible: view.expanded
        x: 18
        y: 16
        width: 436
        spacing: 12

        // Header: the kind of a lone finding or the number of findings, and the close button.
        Item {
            width: parent.width
            height: Math.max(chip.implicitHeight, count.implicitHeight, close.implicitHeight)
            FindingCategoryChip {
                id: chip
                objectName: "headerChip"
                visible: view.card.showsChip
                anchors.verticalCenter: parent.verticalCenter
                kind: view.card.kind
                label: view.card.kindLabel
                symbol: view.card.kindSymbol
                iconSize: view.card.metrics.chipIcon
                labelSize: view.card.metrics.chipLabel
            }
            KitText {
                id: count
                objectName: "headerCount"
                visible: !view.card.showsChip
                anchors.verticalCenter: parent.verticalCenter
                text: view.card.countText
                size: 14
                weight: Font.DemiBold
                color: cardInk.muted
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            CountdownRing {
                objectName: "headerRing"
                visible: view.clocked
                anchors.right: close.left
                anchors.rightMargin: 2 + 9
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                fraction: view.clocked ? view.cardState.tipClockFraction : 0
                secondsLeft: view.clocked ? view.cardState.tipClockSeconds : 0
                running: view.clocked && view.cardState.tipClockRunning
                tint: view.tone
            }
            CardCloseButton {
                id: close
                objectName: "dismiss"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onClicked: view.card.dismiss()
            }
        }

        FindingsList {
            width: parent.width
            findings: view.card.findings
            metrics: view.card.metrics
            pendingRow: view.card.findingsPending
            onPicked: index => view.card.openFinding(index)
        }

        // The correction actions, or the link to all suggestions; the browsing hint.
        Item {
            width: parent.width
            height: Math.max(actions.implicitHeight, seeAll.implicitHeight, browse.implicitHeight)
            Row {
                id: actions
                visible: view.card.showsCorrection
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Row {
                    objectName: "correctionNotice"
                    visible: view.card.correctionNotice.length > 0
                    spacing: 5
                    Symbol { name: "checkmark"; size: 9; font.weight: Font.Bold; color: cardInk.said
                             anchors.verticalCenter: parent.verticalCenter }
                    KitText {
                        text: view.card.correctionNotice
                        size: 11
                        weight: Font.Medium
                        color: cardInk.said
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                PillTextButton {
                    objectName: "replace"
                    visible: view.card.correctionNotice.length === 0
                    text: qsTrId("pill.correction.replace")
                    prominent: true
                    onClicked: view.card.replace()
                }
                PillTextButton {
                    objectName: "copy"
                    visible: view.card.correctionNotice.length === 0
                    text: qsTrId("pill.correction.copy")
                    onClicked: view.card.copy()
                }
            }
            CardLinkButton {
                id: seeAll
                objectName: "seeAll"
                visible: !view.card.showsCorrection
                anchors.verticalCenter: parent.verticalCenter
                topPadding: 2
                text: view.card.seeAllText
                onClicked: view.card.seeAll()
            }
            KitText {
                id: browse
                objectName: "browseHint"
                visible: view.card.showsBrowseHint
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("pill.browse")
                size: 13
                weight: Font.Medium
                color: cardInk.said
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTrId("pill.browse.help")
            }
        }

        // The closed question field: a click opens the chat beside the card; its microphone opens
        // the chat and dictates the question.
        Item {
            visible: !view.card.chatting
            width: parent.width
            height: 40
            KitButton {
                id: askField
                objectName: "askCoach"
                anchors.fill: parent
                padding: 0
                hoverEnabled: true
                background: Rectangle {
                    radius: 20
                    color: Kit.faded(BrandPalette.ink, askField.hovered ? 0.07 : 0.05)
                }
                contentItem: Item {
                    KitText {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 12 - 36
                        text: qsTrId("pill.composer.placeholder")
                        size: 14
                        color: cardInk.said
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                }
                HoverHandler { cursorShape: Qt.IBeamCursor }
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("pill.composer.placeholder")
                onClicked: view.card.openChat()
            }
            PillAction {
                objectName: "askMic"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                symbol: "mic.fill"
                help: qsTrId("pill.composer.mic.help")
                onClicked: if (view.cardState) view.cardState.dictateFollowUp()
            }
        }
    }

    CardChat {
        id: chatColumn
        objectName: "chat"
        visible: view.expanded && view.card.chatting
        x: content.x + content.width + 15
        y: content.y
        width: 300
        card: view.card
        capsule: view.capsule
        tint: view.tone
    }

    // A pro tip hung over the collapsed line while the pointer rests on it, its bottom 4 points
    // over the line; it takes no clicks and goes when the card opens.
    ProTipBubble { id: lineTip; cardState: view.cardState; place: "line" }
    ProTipBubbleView {
        id: lineHint
        objectName: "lineTip"
        tip: lineTip
        readonly property bool shown: lineTip.shown && !view.expanded
        visible: shown
        enabled: false
        x: (view.width - width) / 2
        y: -4 - height
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 0.96
        transformOrigin: Item.Bottom
        Behavior on opacity { enabled: lineHint.shown; NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.OutCubic } }
        Behavior on scale { enabled: lineHint.shown; NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.OutCubic } }
    }
}
