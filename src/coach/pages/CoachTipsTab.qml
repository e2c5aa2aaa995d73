import QtQuick
import QtQuick.Controls
import Voxquill.Kit
import Voxquill.Findings
import Voxquill.Coach

// The tips tab: every finding kept in the history, newest take first, a block per day. A row
// shows the finding's kind, what was said and what would have been better, and the take's time;
// it opens the take's suggestions card.
Column {
    id: tab

    required property CoachPages pages
    readonly property CoachTips tips: pages.tips

    CoachEmpty {
        objectName: "tipsEmpty"
        visible: tab.tips.state !== "list"
        text: tab.tips.state === "signedOut" ? qsTrId("coach.signedOut") : qsTrId("coach.tips.empty")
    }

    Repeater {
        model: tab.tips.state === "list" ? tab.tips : null

        delegate: DayBoxRow {
            id: entry

            required property int index
            required property string kind
            required property string kindLabel
            required property string before
            required property string after
            required property string time

            width: tab.width

            KitButton {
                id: tipRow
                objectName: "tipRow"
                width: parent.width
                leftPadding: 16
                rightPadding: 16
                topPadding: 13
                bottomPadding: 13
                background: RowHover { enabled: true }
                LinkPointer {}
                onClicked: tab.tips.open(entry.index)
                Accessible.role: Accessible.Button
                Accessible.name: entry.kindLabel + ": " + entry.before + " → " + entry.after + ", " + entry.time
                Accessible.description: qsTrId("history.row.suggestions.help")
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTrId("history.row.suggestions.help")

                contentItem: Item {
                    implicitHeight: Math.max(chip.implicitHeight, fix.implicitHeight, timeLabel.implicitHeight)
                    TipChip {
                        id: chip
                        kind: entry.kind
                        label: entry.kindLabel
                        before: entry.before
                        after: entry.after
                        tinted: true
                        showFix: false
                    }
                    BeforeAfter {
                        id: fix
                        x: chip.width + 12
                        width: timeLabel.x - 12 - x
                        before: entry.before
                        after: entry.after
                        size: 14
                    }
                    KitText {
                        id: timeLabel
                        x: parent.width - width
                        text: entry.time
                        size: 12
                        color: Frame.muted
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
