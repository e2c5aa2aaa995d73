import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// The levels tab: the person's band in a banner with the dimension chips, the ladder from C2 down
// to A1 with the current and next rows marked, and the footer with the score card's actions.
Column {
    id: tab

    required property CoachPages pages
    readonly property CoachLevels levels: pages.levels

    // Copies the score card; the shell's link, unset in views without one.
    signal copyImage()

    spacing: 0

    Column {
        width: parent.width
        bottomPadding: 22
        Banner {
            objectName: "levelBanner"
            width: parent.width
            wash: "coast"
            Row {
                visible: tab.levels.band.length > 0
                width: parent.width
                spacing: 16
                Column {
                    width: parent.width - 180 - 16
                    BannerTitle {
                        width: parent.width
                        size: 31
                        text: qsTrId("coach.levels.youSpeak.before") + tab.levels.band + ". " + tab.levels.bandName + "."
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    KitText {
                        width: parent.width
                        text: tab.levels.summary
                        size: 13.5
                        color: Frame.text3
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    KitText {
                        visible: tab.levels.nextLine.length > 0
                        width: parent.width
                        topPadding: 10
                        text: tab.levels.nextLine
                        size: 13.5
                        color: Frame.muted
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Item { width: 1; height: 12 }
                    FlowLayout {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: tab.levels.dimensions
                            delegate: Rectangle {
                                required property string title
                                required property string band
                                implicitWidth: chipRow.implicitWidth + 20
                                implicitHeight: chipRow.implicitHeight + 8
                                radius: height / 2
                                color: Kit.faded(Frame.surface, 0.8)
                                border.width: 1
                                border.color: Frame.chipLine
                                Accessible.role: Accessible.StaticText
                                Accessible.name: title + " " + band
                                Row {
                                    id: chipRow
                                    anchors.centerIn: parent
                                    spacing: 5
                                    KitText { text: parent.parent.title; size: 12.5; color: Frame.text3 }
                                    KitText { text: parent.parent.band; size: 12.5; weight: Font.DemiBold }
                                }
                            }
                        }
                    }
                    KitText {
                        visible: tab.levels.early
                        topPadding: 6
                        text: qsTrId("coach.levels.early")
                        size: 12
                        color: Frame.muted
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Column {
                    width: 180
                    spacing: 4
                    KitText {
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        text: tab.levels.band
                        serif: true
                        size: 64
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    KitText {
                        objectName: "upFrom"
                        visible: text.length > 0
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.WordWrap
                        text: tab.levels.upFrom
                        size: 12
                        color: Frame.accent
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            BannerTitle {
                visible: tab.levels.band.length === 0
                width: parent.width
                size: 31
                text: qsTrId("coach.levels.ladder.before") + qsTrId("coach.levels.ladder.word") + "."
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KitText {
                visible: tab.levels.band.length === 0
                width: parent.width
                text: tab.pages.placeholder === qsTrId("coach.signedOut") ? tab.pages.placeholder
                                                                              : qsTrId("coach.levels.none")
                size: 13.5
                color: Frame.text3
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    FrameList {
        objectName: "ladder"
        width: parent.width
        Repeater {
            model: tab.levels.ladder
            delegate: Column {
                id: rung
                required property int index
                required property string band
                required property string name
                required property string summary
                required property string example
                required property string ielts
                required property bool current
                required property bool next
                required property string startedHere
                required property var between
                width: parent ? parent.width : 0
                ListHairline { visible: rung.index > 0; width: parent.width; inset: 0 }
                Item {
                    width: parent.width
                    height: rungRow.implicitHeight + 28
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 5
                        radius: 9
                        color: rung.current ? Frame.accentTint : rung.next ? Frame.warmTint : Kit.faded(Frame.surface, 0)
                    }
                    Row {
                        id: rungRow
                        x: 16
                        y: 14
                        width: parent.width - 32
                        spacing: 16
                        KitText {
                            width: 58
                            text: rung.band
                            serif: true
                            size: 34
                            color: rung.current ? Frame.accent : rung.next ? Frame.bark : Frame.ink
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Column {
                            width: parent.width - 58 - 16
                            spacing: 2
                            Row {
                                spacing: 10
                                KitText {
                                    text: rung.name
                                    size: 14
                                    weight: Font.DemiBold
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                                GreenTag {
                                    visible: rung.current || rung.next
                                    warm: rung.next
                                    text: rung.current ? qsTrId("coach.levels.youAreHere")
                                                       : qsTrId("coach.levels.nextStep")
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                                KitText {
                                    objectName: "startedHere"
                                    visible: text.length > 0
                                    text: rung.startedHere
                                    size: 12
                                    color: Frame.muted
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                                KitText {
                                    text: rung.ielts
                                    size: 12
                                    color: Frame.muted
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                            }
                            KitText {
                                width: parent.width
                                text: rung.summary
                                size: 13.5
                                color: Frame.text3
                                wrapMode: Text.WordWrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            KitText {
                                width: parent.width
                                topPadding: 6
                                text: rung.example
                                serif: true
                                size: 17
                                font.italic: true
                                wrapMode: Text.WordWrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            Column {
                                visible: rung.next
                                width: parent.width
                                topPadding: 14
                                spacing: 3
                                leftPadding: 12
                                KitText {
                                    text: rung.between.title || ""
                                    size: 13
                                    weight: Font.DemiBold
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                                KitText {
                                    visible: text.length > 0
                                    width: parent.width - 12
                                    text: rung.between.oneStep || ""
                                    size: 13
                                    color: Frame.text3
                                    wrapMode: Text.WordWrap
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                                KitText {
                                    visible: text.length > 0
                                    width: parent.width - 12
                                    text: rung.between.habits || ""
                                    size: 13
                                    color: Frame.text3
                                    wrapMode: Text.WordWrap
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                                KitButton {
                                    objectName: "workOnThese"
                                    Accessible.role: Accessible.Link
                                    Accessible.name: qsTrId("coach.levels.workOnThese")
                                    onClicked: tab.pages.tab = "habits"
                                    contentItem: KitText {
                                        text: qsTrId("coach.levels.workOnThese")
                                        size: 13
                                        color: Frame.accent
                                        font.underline: true
                                    }
                                    LinkPointer {}
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        width: parent.width
        topPadding: 12
        spacing: 8
        KitText {
            width: parent.width
            text: qsTrId("coach.levels.footnote")
            size: 12
            color: Frame.muted
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        EnglishOnlyNote {}
        Row {
            visible: tab.levels.canShare
            topPadding: 4
            spacing: 8
            FrameButton {
                objectName: "shareImage"
                kind: "soft"
                compact: true
                text: qsTrId("report.share.button")
                onClicked: tab.pages.shareScoreCard()
            }
            FrameButton {
                objectName: "copyImage"
                kind: "soft"
                compact: true
                text: qsTrId("report.share.copyImage")
                onClicked: tab.pages.copyScoreCard()
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("report.share.note")
                size: 12
                color: Frame.muted
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
