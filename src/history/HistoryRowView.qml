import Voxquill.Kit
import Voxquill.Findings
import Voxquill.History
import QtQuick

// One take of the history list: its time, its text (or why it has none) and the icon buttons.
// Everything it shows comes from the list's row; its actions go back to the list.
Item {
    id: row

    required property HistoryList list
    required property int index
    required property string time
    required property string text
    required property string body
    required property string failedMessage
    required property bool offersRetry
    required property bool retrying
    required property string spoken
    required property bool isLong
    required property bool showsFull
    required property bool expanded
    required property bool spokenOpen
    required property bool offersSpoken
    required property bool offersCopy
    required property bool copied
    required property bool canPlay
    required property bool playing
    required property bool translated
    required property bool hasChip
    required property string chipKind
    required property string chipLabel
    required property string chipBefore
    required property string chipAfter
    required property bool chipTinted
    required property string chipForm
    required property string chipContext
    required property string chipExtra

    implicitHeight: Math.max(textColumn.implicitHeight, actions.implicitHeight) + 28

    RowHover {
        id: hover
        anchors.fill: parent
    }
    HoverHandler { id: rowHover }

    KitText {
        id: timeLabel
        x: 16
        y: 14
        width: 76
        text: row.time
        size: 12
        color: Frame.muted
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Column {
        id: textColumn
        objectName: "rowText"
        x: 16 + 76 + 14
        y: 14
        width: row.width - x - 14 - 112 - 16
        spacing: 6

        // A failed take: why, and "Try again" while its recording is kept.
        Row {
            visible: row.body === "failed"
            width: parent.width
            spacing: 6
            KitText {
                objectName: "failedMessage"
                width: Math.min(implicitWidth, parent.width - (retryButton.visible ? retryButton.width + 6 : 0))
                text: row.failedMessage
                size: 14
                color: Frame.muted
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KitButton {
                id: retryButton
                objectName: "retryButton"
                visible: row.offersRetry
                enabled: !row.retrying
                text: row.retrying ? qsTrId("history.retry.inFlight") : qsTrId("common.tryAgain")
                implicitWidth: retryLabel.implicitWidth
                implicitHeight: retryLabel.implicitHeight
                contentItem: KitText {
                    id: retryLabel
                    text: retryButton.text
                    size: 14
                    color: Frame.ink
                    font.underline: true
                }
                LinkPointer {}
                onClicked: row.list.retry(row.index)
                Accessible.role: Accessible.Button
                Accessible.name: text
            }
        }

        KitText {
            visible: row.body === "noSpeech"
            text: qsTrId("history.row.noSpeech")
            size: 14
            color: Frame.muted
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Row {
            visible: row.body === "transcript"
            width: parent.width
            spacing: 8
            TranslateBadge {
                id: badge
                objectName: "translatedBadge"
                visible: row.translated
                text: row.list.translateBadge
                size: 11.5
                anchors.baseline: transcript.baseline
            }
            TextEdit {
                id: transcript
                objectName: "transcript"
                width: parent.width - (badge.visible ? badge.width + 8 : 0)
                text: row.text
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: row.showsFull
                wrapMode: TextEdit.Wrap
                font: Kit.systemFont(14)
                color: Frame.ink
                // Cut to three lines until shown in full.
                height: row.showsFull ? implicitHeight : Math.min(implicitHeight, Math.ceil(metrics.lineSpacing) * 3)
                clip: true
                FontMetrics {
                    id: metrics
                    font: transcript.font
                }
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Column {
            objectName: "asSpoken"
            visible: row.body === "transcript" && row.spoken.length > 0
            width: parent.width
            spacing: 2
            KitText {
                text: qsTrId("history.row.asSpoken").toUpperCase()
                size: 10
                weight: Font.DemiBold
                color: Frame.faint
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KitText {
                width: parent.width
                text: row.spoken
                size: 12.5
                color: Frame.muted
                wrapMode: Text.WordWrap
                maximumLineCount: row.showsFull ? 1000 : 2
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        KitButton {
            id: moreButton
            objectName: "showMore"
            visible: row.body === "transcript" && row.isLong
            text: row.expanded ? qsTrId("history.row.showLess") : qsTrId("history.row.showMore")
            implicitWidth: moreLabel.implicitWidth
            implicitHeight: moreLabel.implicitHeight
            contentItem: KitText {
                id: moreLabel
                text: moreButton.text
                size: 12
                color: Frame.muted
            }
            LinkPointer {}
            onClicked: row.list.toggleExpanded(row.index)
            Accessible.role: Accessible.Button
            Accessible.name: text
        }

        KitButton {
            id: chipButton
            objectName: "coachingChip"
            visible: row.body === "transcript" && row.hasChip
            implicitWidth: chipRow.implicitWidth
            implicitHeight: chipRow.implicitHeight
            contentItem: Row {
                id: chipRow
                spacing: 6
                TipChip {
                    kind: row.chipKind
                    label: row.chipLabel
                    before: row.chipBefore
                    after: row.chipAfter
                    form: row.chipForm
                    context: row.chipContext
                    tinted: row.chipTinted
                    showFix: true
                }
                KitText {
                    objectName: "chipExtra"
                    visible: row.chipExtra.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.chipExtra
                    size: 11.5
                    weight: Font.DemiBold
                    color: Frame.bark
                }
            }
            LinkPointer {}
            onClicked: row.list.openSuggestions(row.index)
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("history.row.suggestions.help")
        }
    }

    Row {
        id: actions
        objectName: "rowActions"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        layoutDirection: Qt.LeftToRight
        opacity: rowHover.hovered || row.playing || row.spokenOpen || activeFocusInside ? 1 : 0
        readonly property bool activeFocusInside: playButton.activeFocus || spokenButton.activeFocus
            || copyButton.activeFocus || deleteButton.activeFocus

        HistoryIconButton {
            id: playButton
            objectName: "playButton"
            visible: row.canPlay
            symbol: row.playing ? "stop.fill" : "play.fill"
            help: row.playing ? qsTrId("history.row.stop") : qsTrId("history.row.play")
            onClicked: row.list.togglePlay(row.index)
        }
        HistoryIconButton {
            id: spokenButton
            objectName: "spokenButton"
            visible: row.offersSpoken
            symbol: "text.quote"
            help: qsTrId("history.row.asSpoken")
            onClicked: row.list.toggleSpoken(row.index)
        }
        HistoryIconButton {
            id: copyButton
            objectName: "copyButton"
            visible: row.offersCopy
            symbol: row.copied ? "checkmark" : "doc.on.doc"
            help: qsTrId("history.row.copy")
            onClicked: row.list.copy(row.index)
        }
        HistoryIconButton {
            id: deleteButton
            objectName: "deleteButton"
            symbol: "trash"
            help: qsTrId("common.delete")
            onClicked: row.list.remove(row.index)
        }
    }
}
