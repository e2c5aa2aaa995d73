import QtQuick
import QtQuick.Controls
import Voxquill.Kit
import Voxquill.Coach

// A habit's page in place of the tab's page: its title and header line, badge and rule, its
// weekly chart, what the person said, the groups of similar slips, what it takes to count as fixed
// (or that it is watched) and where it slips. It asks for the habit's detail each time it shows
// and whenever the habit changes.
FramePage {
    id: page

    required property CoachPages pages
    readonly property HabitPage habit: pages.habit

    width: parent ? parent.width : 0
    columnWidth: 848
    Component.onCompleted: habit.open(pages.habitId)
    // Another habit while the page shows (the window may tell of the habit that made the page
    // after the page was made: that one is open already).
    Connections {
        target: page.pages
        function onHabitIdChanged() {
            if (page.pages.habitId.length > 0 && page.pages.habitId !== page.habit.habitId)
                page.habit.open(page.pages.habitId)
        }
    }

    PageHeader {
        objectName: "habitTitle"
        width: parent.width
        title: page.habit.title
        detail: page.habit.headerLine
        Accessible.role: Accessible.StaticText
        Accessible.name: title
    }
    CoachEmpty {
        visible: !page.habit.loaded
        text: page.pages.placeholder
    }
    Row {
        visible: page.habit.loaded
        width: parent.width
        spacing: 18
        Column {
            width: parent.width - 290 - 18
            Rectangle {
                objectName: "habitBadge"
                visible: page.habit.badge.length > 0
                width: badgeText.implicitWidth + 16
                height: badgeText.implicitHeight + 6
                radius: 5
                color: Frame.badgeFill
                KitText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: page.habit.badge
                    size: 11.5
                    weight: Font.DemiBold
                    font.letterSpacing: 0.6
                    color: page.habit.fixed ? Frame.accent : Frame.bark
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            KitText {
                objectName: "habitRule"
                visible: text.length > 0
                width: parent.width
                topPadding: 8
                bottomPadding: 14
                text: page.habit.rule
                serif: true
                size: 24
                lineHeight: 1.05
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item { visible: page.habit.rule.length === 0; width: 1; height: 14 }
            HabitPanel {
                objectName: "chartPanel"
                visible: page.habit.weeks.count > 0
                width: parent.width
                title: qsTrId("habit.chart.title")
                aside: qsTrId("habit.chart.aside")
                WeekBars {
                    width: parent ? parent.width : 0
                    weeks: page.habit.weeks
                }
            }
            HabitPanel {
                objectName: "saidPanel"
                visible: page.habit.said.count > 0
                width: parent.width
                title: qsTrId("habit.said.title")
                aside: qsTrId("habit.said.aside")
                Repeater {
                    model: page.habit.said
                    delegate: Column {
                        id: example
                        required property int index
                        required property string lead
                        required property string before
                        required property string after
                        required property string trail
                        required property string meta
                        width: parent ? parent.width : 0
                        Rectangle { visible: example.index > 0; width: parent.width; height: 1; color: Frame.soft }
                        Row {
                            width: parent.width
                            spacing: 14
                            topPadding: 8
                            bottomPadding: 8
                            KitText {
                                objectName: "saidSentence"
                                id: sentence
                                width: parent.width - metaText.implicitWidth - 14
                                // The example's parts arrive escaped inside the styling.
                                textFormat: Text.StyledText
                                text: page.habit.sentenceMarkup(example.lead, example.before, example.after,
                                                               example.trail, Frame.ink, Frame.bark, Frame.accent)
                                size: 13
                                wrapMode: Text.WordWrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: example.lead + example.before + " " + example.after + example.trail
                            }
                            KitText {
                                id: metaText
                                anchors.baseline: sentence.baseline
                                text: example.meta
                                size: 11
                                color: Frame.faint
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                }
                Row {
                    spacing: 6
                    topPadding: 8
                    Symbol { name: "lock.fill"; size: 9; color: Frame.muted }
                    KitText {
                        text: qsTrId("habit.said.privacy")
                        size: 11.5
                        color: Frame.muted
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            HabitPanel {
                objectName: "groupsPanel"
                visible: page.habit.groups.count > 0 || page.habit.groupsPending
                width: parent.width
                title: qsTrId("habit.inside.title")
                aside: qsTrId("habit.inside.aside")
                KitText {
                    visible: page.habit.groupsPending
                    text: qsTrId("habit.inside.pending")
                    size: 12.5
                    color: Frame.muted
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Repeater {
                    model: page.habit.groups
                    delegate: Column {
                        id: group
                        required property int index
                        required property string label
                        required property string rule
                        required property string count
                        width: parent ? parent.width : 0
                        Rectangle { visible: group.index > 0; width: parent.width; height: 1; color: Frame.soft }
                        Item {
                            width: parent.width
                            height: groupLabel.implicitHeight + 12
                            KitText {
                                id: groupLabel
                                objectName: "habitGroupLabel"
                                y: 6
                                width: parent.width - groupCount.implicitWidth - 8
                                text: group.label
                                size: 13
                                weight: Font.Medium
                                wrapMode: Text.WordWrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                                Accessible.description: group.rule
                                HoverHandler { id: groupHover }
                                // The rule comes from the service: shown as plain text.
                                readonly property PlainToolTip toolTip: PlainToolTip {
                                    parent: groupLabel
                                    visible: groupHover.hovered && group.rule.length > 0
                                    text: group.rule
                                }
                            }
                            KitText {
                                id: groupCount
                                anchors.baseline: groupLabel.baseline
                                anchors.right: parent.right
                                text: group.count
                                size: 13
                                color: Frame.habitCount
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                }
            }
        }
        Column {
            id: rightColumn
            width: 290
            HabitPanel {
                objectName: "watchingPanel"
                visible: page.habit.statePanel === "watching"
                width: parent.width
                title: qsTrId("habit.watching.title")
                KitText {
                    width: parent ? parent.width : 0
                    text: qsTrId("habit.watching.detail")
                    size: 12.5
                    color: Frame.text2
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            HabitPanel {
                objectName: "toFixedPanel"
                visible: page.habit.statePanel === "toFixed"
                width: parent.width
                title: qsTrId("habit.toFixed.title")
                ToFixed {
                    width: parent ? parent.width : 0
                    conditions: page.habit.conditions
                    met: page.habit.conditionsMet
                }
            }
            HabitPanel {
                objectName: "wherePanel"
                visible: page.habit.where.count > 0
                width: parent.width
                title: qsTrId("habit.where.title")
                Repeater {
                    model: page.habit.where
                    delegate: Column {
                        id: app
                        required property int index
                        required property string appId
                        required property string name
                        required property string slips
                        width: parent ? parent.width : 0
                        Rectangle { visible: app.index > 0; width: parent.width; height: 1; color: Frame.soft }
                        Item {
                            width: parent.width
                            height: appName.implicitHeight + 12
                            // The installed application's icon, when the desktop has one.
                            ProvidedPicture {
                                id: appIcon
                                anchors.verticalCenter: appName.verticalCenter
                                width: 16
                                height: 16
                                visible: available
                                provider: "appicon"
                                pictureId: encodeURIComponent(app.appId)
                                Accessible.ignored: true
                            }
                            KitText {
                                id: appName
                                y: 6
                                x: appIcon.visible ? 24 : 0
                                width: parent.width - x - appSlips.implicitWidth - 6
                                text: app.name
                                size: 13
                                weight: Font.Medium
                                elide: Text.ElideRight
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            KitText {
                                id: appSlips
                                y: 6
                                anchors.right: parent.right
                                text: app.slips
                                size: 13
                                color: Frame.habitCount
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                }
            }
        }
    }
}
