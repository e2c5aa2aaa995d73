import Voxquill.Kit
import Voxquill.Home
import QtQuick

// The figures beside the history: words dictated, the share said in English, the streak, and
// below a rule the speaking level, which opens the coach's levels.
Rectangle {
    id: card

    required property HomeModel home

    implicitHeight: column.implicitHeight
    radius: 12
    color: Frame.statFill

    component Figure: Row {
        id: figure
        property string value
        property string label
        spacing: 7
        Accessible.role: Accessible.StaticText
        Accessible.name: value + " " + label
        KitText {
            id: valueText
            objectName: "figureValue"
            text: figure.value
            serif: true
            size: 25
            color: Frame.ink
            maximumLineCount: 1
        }
        KitText {
            anchors.baseline: valueText.baseline
            text: figure.label
            size: 13
            color: Frame.text2
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 13 * 0.8
            width: Math.min(implicitWidth, card.width - 36 - valueText.width - 7)
        }
    }

    Column {
        id: column
        width: parent.width

        Column {
            objectName: "figures"
            width: parent.width
            leftPadding: 18
            rightPadding: 18
            topPadding: 16
            bottomPadding: 16
            spacing: 8
            Figure {
                objectName: "wordsFigure"
                value: card.home.words
                label: qsTrId("home.stats.words")
            }
            Figure {
                objectName: "englishFigure"
                value: card.home.saidInEnglish
                label: qsTrId("home.stats.saidInEnglish")
            }
            Figure {
                objectName: "streakFigure"
                value: card.home.streak
                label: qsTrId("home.stats.streak")
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Frame.statRule
        }
        KitButton {
            id: levelButton
            objectName: "levelButton"
            width: parent.width
            implicitHeight: levelRow.implicitHeight + 28
            onClicked: card.home.openLevels()
            contentItem: Item {
                Row {
                    id: levelRow
                    x: 18
                    y: 14
                    width: levelButton.width - 36
                    spacing: 8
                    Column {
                        width: parent.width - bars.width - 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 3
                        KitText {
                            text: qsTrId("home.level.title")
                            size: 14
                            weight: Font.DemiBold
                            color: Frame.ink
                        }
                        KitText {
                            objectName: "levelLine"
                            width: parent.width
                            text: card.home.levelLine
                            size: 12.5
                            color: Frame.text3
                            wrapMode: Text.WordWrap
                        }
                        KitText {
                            visible: text.length > 0
                            text: card.home.levelUpFrom
                            size: 12.5
                            color: Frame.accent
                        }
                    }
                    LevelBars {
                        id: bars
                        anchors.verticalCenter: parent.verticalCenter
                        levels: card.home.levelBars
                    }
                }
            }
            background: Item {
                FocusRing { visible: levelButton.visualFocus }
            }
            LinkPointer {}
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("home.level.title") + ", " + card.home.levelLine
                             + (card.home.levelUpFrom.length > 0 ? ", " + card.home.levelUpFrom : "")
        }
    }
}
