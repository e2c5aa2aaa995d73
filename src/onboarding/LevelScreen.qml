import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The level step: the six bands with the person's filled in (the estimate once the service gave
// one, else B1 as a guess, which the subtitle says), how that band sounds and what the next one
// adds. The chips are drawings; Continue only moves on. The estimate is asked for while the
// screen is shown, never in a still picture.
CardScreen {
    id: screen

    property LevelEstimate estimate: null

    readonly property string firstRead: flow.practice.firstRead

    continueButton: next

    Component.onCompleted: if (screen.estimate) screen.estimate.start(screen.flat)
    Component.onDestruction: if (screen.estimate) screen.estimate.stop()

    CardHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        key: "onboarding.level.title"
        subtitle: screen.firstRead.length > 0 ? qsTrId("onboarding.level.subtitle")
                                              : qsTrId("onboarding.level.subtitle.guess")
    }
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 580
        height: card.implicitHeight + 22
        OBCard {
            id: card
            width: 580
            Row {
                objectName: "levelLadder"
                width: card.innerWidth
                spacing: 8
                bottomPadding: 18
                Repeater {
                    model: LevelBands.chips(screen.firstRead)
                    Rectangle {
                        id: chip
                        required property var modelData
                        objectName: "levelChip-" + modelData.band
                        readonly property string role: modelData.role
                        readonly property color ink: role === "current" ? OB.white
                                                   : role === "next" ? OB.study : Frame.faint
                        width: (card.innerWidth - 5 * 8) / 6
                        height: chipText.implicitHeight + 16
                        radius: 9
                        color: role === "current" ? OB.study : role === "next" ? OB.studyTint : OB.well
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.band + " " + modelData.name
                        Column {
                            id: chipText
                            x: 6
                            y: 8
                            width: chip.width - 12
                            spacing: 2
                            KitText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: chip.modelData.band
                                size: 15
                                weight: Font.Bold
                                color: chip.ink
                                Accessible.ignored: true
                            }
                            KitText {
                                width: parent.width
                                height: 28
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignTop
                                text: chip.modelData.name
                                size: 11
                                color: chip.ink
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
            Row {
                id: columns
                objectName: "levelColumns"
                width: card.innerWidth
                spacing: 20
                bottomPadding: 16
                Repeater {
                    id: columnRepeater
                    model: LevelBands.columns(screen.firstRead)
                    Column {
                        required property var modelData
                        objectName: "levelColumn-" + modelData.band
                        width: (columns.width - columns.spacing * (columnRepeater.count - 1)) / columnRepeater.count
                        spacing: 6
                        CapsLabel {
                            width: parent.width
                            caption: parent.modelData.caption
                        }
                        KitText {
                            width: parent.width
                            text: parent.modelData.example
                            font: {
                                const f = Kit.serifFont(17, Font.Normal)
                                f.italic = true
                                return f
                            }
                            color: Frame.ink
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        KitText {
                            width: parent.width
                            text: parent.modelData.note
                            size: 13.5
                            color: Frame.text3
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
            KitText {
                width: card.innerWidth
                text: qsTrId("onboarding.level.note")
                size: 12
                color: Frame.muted
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    ContinueButton {
        id: next
        anchors.horizontalCenter: parent.horizontalCenter
        onClicked: screen.flow.advance()
    }
}
