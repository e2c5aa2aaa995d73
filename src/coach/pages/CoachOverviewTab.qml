import QtQuick
import QtQuick.Controls
import Voxquill.Kit
import Voxquill.Coach

// The overview tab: the week banner with its chips, the headline figures, the cards in the feed's
// order, the one-thing and you-fixed-it cards, the step-up card and the English-only note.
Column {
    id: tab

    required property CoachPages pages
    readonly property CoachOverview feed: pages.overview

    spacing: 14

    CoachEmpty {
        visible: !tab.feed.loaded
        text: tab.pages.placeholder
    }

    Column {
        visible: tab.feed.loaded && tab.feed.weekSentence.length > 0
        width: parent.width
        bottomPadding: 8
        Banner {
            objectName: "weekBanner"
            width: parent.width
            wash: "coast"
            CapsLabel {
                caption: qsTrId("coach.overview.thisWeek")
                bottomPadding: 8
            }
            KitText {
                objectName: "weekSentence"
                width: parent.width
                bottomPadding: 12
                text: tab.feed.weekSentence
                serif: true
                size: 26
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            FlowLayout {
                width: parent.width
                spacing: 8
                Repeater {
                    model: tab.feed.chips
                    delegate: Rectangle {
                        required property string text
                        required property bool warm
                        implicitWidth: chipText.implicitWidth + 22
                        implicitHeight: chipText.implicitHeight + 8
                        radius: height / 2
                        color: warm ? Frame.warmTint : Kit.faded(Frame.surface, 0.8)
                        border.width: 1
                        border.color: warm ? Frame.bark : Frame.chipLine
                        KitText {
                            id: chipText
                            anchors.centerIn: parent
                            text: parent.text
                            size: 12.5
                            color: parent.warm ? Frame.bark : Frame.ink
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }
    }

    KitText {
        visible: tab.feed.loaded && tab.feed.belowThreshold
        width: parent.width
        text: qsTrId("coach.overview.belowThreshold")
        size: 13
        color: Frame.muted
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Row {
        objectName: "headlineTiles"
        visible: tab.feed.tiles.count > 0
        width: parent.width
        spacing: 12
        bottomPadding: 4
        Repeater {
            model: tab.feed.tiles
            delegate: StatTile {
                required property int index
                readonly property var row: tab.feed.tiles.at(index)
                width: (tab.width - 12 * (tab.feed.tiles.count - 1)) / tab.feed.tiles.count
                value: row.value
                label: row.label
                delta: row.delta
                serif: true
                deltaColor: row.good ? Frame.accent : Frame.bark
                Accessible.role: Accessible.StaticText
                Accessible.name: label + ": " + value + (delta.length > 0 ? ", " + delta : "")
            }
        }
    }

    Repeater {
        model: tab.feed.sections
        delegate: Row {
            id: section
            required property var cards
            width: tab.width
            spacing: 14
            Repeater {
                model: section.cards
                delegate: InsightCard {
                    required property var modelData
                    card: modelData
                    pages: tab.pages
                    width: (section.width - 14 * (section.cards.length - 1)) / section.cards.length
                }
            }
        }
    }

    Row {
        objectName: "focusRow"
        visible: Object.keys(tab.feed.oneThing).length > 0 || Object.keys(tab.feed.fixed).length > 0
        width: parent.width
        spacing: 14
        FocusCard {
            objectName: "oneThingCard"
            visible: Object.keys(tab.feed.oneThing).length > 0
            width: parent.width - (fixedCard.visible ? 260 + 14 : 0)
            caption: qsTrId("coach.overview.oneThing")
            accentCaption: true
            title: tab.feed.oneThing.label || ""
            line: tab.feed.oneThing.line || ""
            onClicked: tab.pages.showHabit(tab.feed.oneThing.habitId)
        }
        FocusCard {
            id: fixedCard
            objectName: "fixedCard"
            visible: Object.keys(tab.feed.fixed).length > 0
            width: Object.keys(tab.feed.oneThing).length > 0 ? 260 : parent.width
            plain: false
            caption: qsTrId("coach.overview.youFixedIt")
            title: tab.feed.fixed.label || ""
            titleSize: 14
            line: tab.feed.fixed.line || ""
            onClicked: tab.pages.showHabit(tab.feed.fixed.habitId)
        }
    }

    Row {
        readonly property bool showsBest: Object.keys(tab.feed.best).length > 0
        readonly property bool showsStepUp: Object.keys(tab.feed.stepUp).length > 0
        visible: showsBest || showsStepUp
        width: parent.width
        spacing: 14

    Rectangle {
        objectName: "bestCard"
        visible: parent.showsBest
        width: parent.width - (parent.showsStepUp ? 260 + parent.spacing : 0)
        height: bestColumn.implicitHeight + 32
        radius: 12
        color: Frame.surface
        border.width: 1
        border.color: Frame.rowLine
        Column {
            id: bestColumn
            x: 18
            y: 16
            width: parent.width - 36
            Row {
                spacing: 6
                CapsLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    caption: qsTrId("coach.overview.bestSentence")
                }
                Symbol {
                    id: lock
                    anchors.verticalCenter: parent.verticalCenter
                    name: "lock"
                    size: 9
                    color: Frame.muted
                    HoverHandler { id: lockHover }
                    ToolTip.visible: lockHover.hovered
                    ToolTip.text: qsTrId("coach.overview.bestSentence.private")
                    Accessible.ignored: false
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTrId("coach.overview.bestSentence.private")
                }
            }
            KitText {
                objectName: "bestQuote"
                width: parent.width
                topPadding: 8
                text: tab.feed.best.quote || ""
                serif: true
                size: 19
                font.italic: true
                wrapMode: Text.WordWrap
                maximumLineCount: 5
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KitText {
                width: parent.width
                topPadding: 8
                text: tab.feed.best.when || ""
                size: 12.5
                color: Frame.muted
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Rectangle {
        objectName: "stepUpCard"
        visible: parent.showsStepUp
        width: parent.showsBest ? 260 : parent.width
        height: stepColumn.implicitHeight + 32
        radius: 12
        color: Frame.surface
        border.width: 1
        border.color: Frame.rowLine
        Column {
            id: stepColumn
            x: 18
            y: 16
            width: parent.width - 36
            CapsLabel { caption: tab.feed.stepUp.label || "" }
            KitText {
                width: parent.width
                topPadding: 8
                text: tab.feed.stepUp.text || ""
                serif: true
                size: 16
                font.italic: true
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    }

    EnglishOnlyNote {
        visible: tab.feed.loaded
        topPadding: 4
    }
}
