import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// The habits tab: the habits worked on, ranked, and those fixed; each row opens its habit's page.
Column {
    id: tab

    required property CoachPages pages
    readonly property CoachHabits habits: pages.habits

    spacing: 0

    CoachEmpty {
        visible: !tab.habits.loaded
        text: tab.pages.placeholder
    }

    Column {
        visible: tab.habits.loaded
        width: parent.width
        ListCaption { width: parent.width; text: qsTrId("frame.sidebar.workingOn") }
        KitText {
            width: parent.width
            bottomPadding: 10
            text: qsTrId("coach.habits.working.detail")
            size: 13
            color: Frame.muted
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        CoachEmpty {
            visible: tab.habits.working.count === 0
            text: qsTrId("coach.habits.working.empty")
        }
        FrameList {
            objectName: "workingList"
            visible: tab.habits.working.count > 0
            width: parent.width
            Repeater {
                model: tab.habits.working
                delegate: Column {
                    id: habit
                    required property int index
                    required property string habitId
                    required property int rank
                    required property string label
                    required property string description
                    required property var spark
                    required property string perWeek
                    required property string trend
                    required property bool falling
                    width: parent ? parent.width : 0
                    ListHairline { visible: habit.index > 0; width: parent.width; inset: 0 }
                    KitButton {
                        objectName: "habitRow"
                        width: parent.width
                        leftPadding: 16
                        rightPadding: 16
                        topPadding: 14
                        bottomPadding: 14
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: habit.label
                        onClicked: tab.pages.showHabit(habit.habitId)
                        background: RowHover {}
                        contentItem: Row {
                            spacing: 14
                            Rectangle {
                                width: 28
                                height: 28
                                radius: 14
                                anchors.verticalCenter: parent.verticalCenter
                                color: Frame.accentTint
                                KitText {
                                    anchors.centerIn: parent
                                    text: habit.rank
                                    size: 13
                                    weight: Font.DemiBold
                                    color: Frame.accentText
                                }
                            }
                            Column {
                                width: parent.width - 28 - 110 - 74 - 3 * 14
                                spacing: 3
                                KitText {
                                    width: parent.width
                                    text: habit.label
                                    size: 14
                                    weight: Font.DemiBold
                                }
                                KitText {
                                    width: parent.width
                                    text: habit.description
                                    size: 13
                                    color: Frame.text3
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 2
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                            }
                            Item {
                                width: 110
                                height: 26
                                anchors.verticalCenter: parent.verticalCenter
                                HabitSparkline {
                                    objectName: "habitSparkline"
                                    anchors.fill: parent
                                    points: habit.spark
                                }
                            }
                            Column {
                                width: 74
                                spacing: 2
                                anchors.verticalCenter: parent.verticalCenter
                                KitText {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignRight
                                    text: habit.perWeek
                                    size: 12.5
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                                KitText {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignRight
                                    text: habit.trend
                                    size: 12.5
                                    color: habit.falling ? Frame.accent : Frame.muted
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                            }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 22 }
        ListCaption { width: parent.width; text: qsTrId("frame.sidebar.fixed") }
        KitText {
            width: parent.width
            bottomPadding: 10
            text: qsTrId("coach.habits.fixed.detail")
            size: 13
            color: Frame.muted
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        CoachEmpty {
            visible: tab.habits.fixed.count === 0
            text: qsTrId("coach.habits.fixed.empty")
        }
        FrameList {
            visible: tab.habits.fixed.count > 0
            width: parent.width
            Repeater {
                model: tab.habits.fixed
                delegate: Column {
                    id: done
                    required property int index
                    required property string habitId
                    required property string label
                    required property string status
                    width: parent ? parent.width : 0
                    ListHairline { visible: done.index > 0; width: parent.width; inset: 0 }
                    KitButton {
                        width: parent.width
                        leftPadding: 16
                        rightPadding: 16
                        topPadding: 13
                        bottomPadding: 13
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: done.label
                        onClicked: tab.pages.showHabit(done.habitId)
                        background: RowHover {}
                        contentItem: Row {
                            spacing: 12
                            Symbol { name: "checkmark"; size: 11; color: Frame.accent; anchors.verticalCenter: parent.verticalCenter }
                            KitText {
                                width: parent.width - 11 - 24 - statusText.implicitWidth
                                text: done.label
                                size: 14
                            }
                            KitText {
                                id: statusText
                                text: done.status
                                size: 12.5
                                color: Frame.muted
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
