import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// The words tab: a banner, three figures, the words said (then and now) and those to try next.
Column {
    id: tab

    required property CoachPages pages
    readonly property CoachWords words: pages.words

    spacing: 0

    CoachEmpty {
        visible: !tab.words.loaded
        text: tab.pages.placeholder
    }

    Column {
        visible: tab.words.loaded
        width: parent.width
        Column {
            width: parent.width
            bottomPadding: 22
            Banner {
                width: parent.width
                wash: "golden"
                BannerTitle {
                    width: parent.width
                    objectName: "wordsTitle"
                    size: 31
                    styled: true
                    text: tab.words.title
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTrId("coach.words.title.before") + qsTrId("coach.words.title.now") + "."
                }
                KitText {
                    width: parent.width
                    text: qsTrId("coach.words.detail")
                    size: 13.5
                    color: Frame.text3
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Row {
            objectName: "wordFigures"
            width: parent.width
            spacing: 12
            bottomPadding: 18
            Repeater {
                model: [[tab.words.fixedCount, qsTrId("coach.words.stat.fixed")],
                        [tab.words.usedCount, qsTrId("coach.words.stat.used")],
                        [tab.words.latest, qsTrId("coach.words.stat.latest")]]
                delegate: StatTile {
                    required property var modelData
                    width: (tab.width - 24) / 3
                    value: modelData[0]
                    label: modelData[1]
                    Accessible.role: Accessible.StaticText
                    Accessible.name: label + ": " + value
                }
            }
        }
        ListCaption { width: parent.width; text: qsTrId("coach.words.thenNow") }
        CoachEmpty {
            visible: tab.words.said.count === 0
            text: qsTrId("coach.words.thenNow.empty")
        }
        FrameList {
            visible: tab.words.said.count > 0
            width: parent.width
            Repeater {
                model: tab.words.said
                delegate: Column {
                    id: word
                    required property int index
                    required property string before
                    required property string target
                    required property string lastDay
                    required property string caption
                    width: parent ? parent.width : 0
                    ListHairline { visible: word.index > 0; width: parent.width; inset: 0 }
                    Column {
                        x: 16
                        width: parent.width - 32
                        topPadding: 13
                        bottomPadding: 13
                        spacing: 4
                        Item {
                            width: parent.width
                            height: Math.max(change.implicitHeight, lone.implicitHeight, tag.implicitHeight)
                            BeforeAfter {
                                id: change
                                visible: word.before.length > 0
                                before: word.before
                                after: word.target
                                size: 14
                                boldFix: true
                            }
                            KitText {
                                id: lone
                                visible: word.before.length === 0
                                text: word.target
                                size: 14
                                weight: Font.DemiBold
                                color: Frame.accent
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            GreenTag {
                                id: tag
                                visible: word.lastDay.length > 0
                                anchors.right: parent.right
                                text: word.lastDay
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                        KitText {
                            text: word.caption
                            size: 12.5
                            color: Frame.muted
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }
        Column {
            visible: tab.words.notYet.count > 0
            width: parent.width
            topPadding: 22
            ListCaption { width: parent.width; text: qsTrId("coach.words.tryNext") }
            FrameList {
                width: parent.width
                Repeater {
                    model: tab.words.notYet
                    delegate: Column {
                        id: next
                        required property int index
                        required property string target
                        required property string insteadOf
                        width: parent ? parent.width : 0
                        ListHairline { visible: next.index > 0; width: parent.width; inset: 0 }
                        Column {
                            x: 16
                            width: parent.width - 32
                            topPadding: 13
                            bottomPadding: 13
                            spacing: 4
                            Row {
                                spacing: 6
                                KitText {
                                    text: next.target
                                    size: 14
                                    weight: Font.DemiBold
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                                KitText {
                                    visible: text.length > 0
                                    text: next.insteadOf
                                    size: 13
                                    color: Frame.muted
                                }
                                KitText {
                                    text: qsTrId("coach.words.notYet")
                                    size: 13
                                    color: Frame.muted
                                }
                            }
                            KitText {
                                width: parent.width
                                text: qsTrId("coach.words.tryNext.hint")
                                size: 12.5
                                color: Frame.muted
                                wrapMode: Text.WordWrap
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
