import Voxquill.Kit
import Voxquill.Style
import QtQuick

// The style guide: an opening page, one question per category with its cards, and a closing
// page, on a white card over the window. Return presses the page's default button; Escape,
// the scrim and the close button leave without storing anything: the close button asks the
// window to close the sheet (`closeRequested`), Escape to dismiss it (`dismissRequested`).
Item {
    id: sheet

    required property StyleModel style
    signal closeRequested()
    signal dismissRequested()
    readonly property StyleGuide guide: style.guide

    implicitWidth: 840
    implicitHeight: 560
    width: Math.min(840, parent ? parent.width - 80 : 840)
    height: Math.max(500, Math.min(560, parent ? parent.height - 56 : 560))

    focus: true
    Keys.onReturnPressed: guide.accept()
    Keys.onEnterPressed: guide.accept()
    Keys.onEscapePressed: sheet.dismissRequested()
    // After the host has settled its own focus.
    Component.onCompleted: Qt.callLater(forceActiveFocus)

    SoftShadow {
        anchors.fill: parent
        radius: 14
        blur: 40
        offsetY: 30
        strength: 0.25
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Frame.surface
        clip: true
        // Clicks on the card stay on it and never reach the scrim.
        MouseArea { anchors.fill: parent }

        Loader {
            objectName: "guidePage"
            anchors { fill: parent; leftMargin: 40; rightMargin: 40; topMargin: 30; bottomMargin: 26 }
            sourceComponent: sheet.guide.page === "intro" ? intro
                             : sheet.guide.page === "question" ? question : finished
        }
    }
    ModalCloseButton {
        objectName: "guideClose"
        anchors { right: parent.right; top: parent.top; margins: 14 }
        focusPolicy: Qt.TabFocus
        onClicked: sheet.closeRequested()
    }

    Component {
        id: intro
        Item {
            KitText {
                id: introTitle
                y: 50
                width: parent.width
                text: sheet.guide.introTitle
                textFormat: Text.StyledText
                serif: true
                size: 34
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            KitText {
                id: introSub
                anchors.top: introTitle.bottom
                anchors.topMargin: 6
                width: parent.width
                text: qsTrId("style.guide.intro.sub")
                size: 14
                color: Frame.text3
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            AppMarquee {
                anchors.top: introSub.bottom
                anchors.topMargin: 34
                width: parent.width
                apps: sheet.style.marquee
            }
            FrameButton {
                objectName: "guideStart"
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                focusPolicy: Qt.TabFocus
                kind: "dark"
                text: qsTrId("style.guide.start")
                onClicked: sheet.guide.start()
            }
        }
    }

    Component {
        id: question
        Item {
            Row {
                id: progress
                objectName: "guideProgress"
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: Texts.format("style.guide.progress %lld %lld", [sheet.guide.step + 1, sheet.guide.questionCount])
                Repeater {
                    model: sheet.guide.questionCount
                    delegate: Rectangle {
                        required property int index
                        width: 30
                        height: 3
                        radius: 1.5
                        color: sheet.guide.reached(index) ? Frame.ink : Frame.line
                    }
                }
            }
            Row {
                id: header
                anchors { top: progress.bottom; topMargin: 18 }
                width: parent.width
                spacing: 12
                KitText {
                    id: questionTitle
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, header.width - tiles.width - 12)
                    text: sheet.guide.questionTitle
                    textFormat: Text.StyledText
                    serif: true
                    size: 34
                    wrapMode: Text.WordWrap
                }
                Row {
                    id: tiles
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: -4
                    Repeater {
                        model: sheet.guide.featured
                        delegate: Rectangle {
                            required property string name
                            required property string appId
                            required property color tint
                            width: 32
                            height: 32
                            radius: 9
                            color: Frame.surface
                            AppTile {
                                anchors.centerIn: parent
                                name: parent.name
                                appId: parent.appId
                                tint: parent.tint
                                size: 28
                            }
                        }
                    }
                }
            }
            StyleCardRow {
                objectName: "guideCards"
                anchors { top: header.bottom; topMargin: 22 }
                width: parent.width
                spacing: 14
                cards: sheet.guide.cards
                avatar: sheet.style.initial
                minHeight: 210
                tabFocusOnly: true
                onPicked: function (key) { sheet.guide.pick(key) }
            }
            Item {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: next.height
                KitText {
                    anchors { left: parent.left; right: back.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    text: qsTrId("style.guide.hint")
                    size: 12.5
                    color: Frame.muted
                    elide: Text.ElideRight
                }
                FrameButton {
                    id: back
                    objectName: "guideBack"
                    anchors { right: next.left; rightMargin: 10 }
                    focusPolicy: Qt.TabFocus
                    kind: "soft"
                    text: qsTrId("common.back")
                    onClicked: sheet.guide.back()
                }
                FrameButton {
                    id: next
                    objectName: "guideNext"
                    anchors.right: parent.right
                    focusPolicy: Qt.TabFocus
                    kind: "dark"
                    text: qsTrId("style.guide.next")
                    onClicked: sheet.guide.next()
                }
            }
        }
    }

    Component {
        id: finished
        Item {
            KitText {
                id: doneTitle
                y: 40
                width: parent.width
                text: qsTrId("style.guide.done.title")
                serif: true
                size: 34
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            AppMarquee {
                id: doneStrip
                anchors.top: doneTitle.bottom
                anchors.topMargin: 30
                width: parent.width
                apps: sheet.style.marquee
            }
            Rectangle {
                anchors { top: doneStrip.bottom; topMargin: 30; horizontalCenter: parent.horizontalCenter }
                width: Math.min(560, parent.width)
                height: note.implicitHeight + 28
                radius: 12
                color: Frame.groupFill
                Column {
                    id: note
                    x: 20
                    y: 14
                    width: parent.width - 40
                    spacing: 3
                    KitText {
                        width: parent.width
                        text: qsTrId("style.guide.done.note")
                        size: 13.5
                        color: Frame.text2
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                    }
                    KitText {
                        width: parent.width
                        text: qsTrId("style.guide.done.small")
                        size: 12.5
                        color: Frame.muted
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                    }
                }
            }
            FrameButton {
                objectName: "guideDone"
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                focusPolicy: Qt.TabFocus
                kind: "dark"
                text: qsTrId("common.done")
                onClicked: sheet.guide.done()
            }
        }
    }
}
