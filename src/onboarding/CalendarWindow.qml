import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The drawn calendar: a four-day week (Monday to Thursday) with three meetings, and the details of
// the meeting being booked with `field` at their foot. Once `booked`, the meeting stands on day
// `bookedDay` (0 Monday ... 3 Thursday) at ten in the small room, and that day's name is lit.
DrawnWindow {
    id: window

    property bool booked: false
    property int bookedDay: 2
    // The details column's field.
    property Item field: null

    title: qsTrId("onboarding.app.calendar")
    titleBar: OB.paperBar
    titleColor: Frame.muted
    centeredTitle: true

    Item {
        width: window.width
        implicitHeight: Math.max(236, details.implicitHeight + 28)

        Rectangle {
            id: week
            objectName: "calendarWeek"
            width: 150
            height: parent.height
            color: OB.weekGround

            Row {
                id: dayHeader
                width: parent.width
                height: 26
                Repeater {
                    model: CalendarDates.dayNames()
                    KitText {
                        required property string modelData
                        required property int index
                        objectName: "dayName" + index
                        width: dayHeader.width / 4
                        height: dayHeader.height
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        size: 10
                        weight: Font.DemiBold
                        color: window.booked && index === window.bookedDay ? Frame.accentText : Frame.muted
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            Rectangle {
                y: 26
                width: parent.width
                height: 1
                color: OB.hairline
            }
            Item {
                id: grid
                objectName: "dayGrid"
                y: 27
                width: parent.width
                height: parent.height - y
                clip: true
                readonly property real day: width / 4

                Repeater {
                    model: 5
                    Rectangle {
                        required property int index
                        y: index * 40
                        width: grid.width
                        height: 1
                        color: Kit.faded(OB.hairline, 0.7)
                    }
                }
                Repeater {
                    // The first day's, the fourth day's and the second day's meetings.
                    model: [
                        { day: 0, top: 84, tall: 30, yellow: false },
                        { day: 3, top: 124, tall: 56, yellow: true },
                        { day: 1, top: 4, tall: 24, yellow: false }
                    ]
                    Rectangle {
                        required property var modelData
                        x: grid.day * modelData.day + 2
                        y: modelData.top
                        width: grid.day - 4
                        height: modelData.tall
                        radius: 4
                        color: modelData.yellow ? Kit.faded(OB.yellowMeeting, 0.7) : OB.recipientFill
                    }
                }
                Rectangle {
                    objectName: "bookedBlock"
                    visible: window.booked
                    x: grid.day * window.bookedDay + 2
                    y: 41
                    width: grid.day - 4
                    height: 38
                    radius: 4
                    color: Frame.accentTint
                    border.color: Frame.accent
                    border.width: 1
                    KitText {
                        objectName: "bookedTime"
                        x: 3
                        y: 3
                        text: CalendarDates.tenOClock()
                        size: 8.5
                        weight: Font.DemiBold
                        color: Frame.accentText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
        Rectangle {
            id: divider
            x: week.width
            width: 1
            height: parent.height
            color: OB.hairline
        }
        Column {
            id: details
            objectName: "calendarDetails"
            x: week.width + 1 + 14
            y: 14
            width: parent.width - x - 14
            spacing: 8

            KitText {
                text: qsTrId("onboarding.app.designSync")
                size: 15
                weight: Font.Bold
                color: Frame.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Row {
                spacing: 6
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("onboarding.app.invite")
                    size: 12
                    color: Frame.faint
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: invitee.implicitWidth + 12
                    height: invitee.implicitHeight + 4
                    radius: 4
                    color: OB.recipientFill
                    KitText {
                        id: invitee
                        anchors.centerIn: parent
                        text: Scenes.colleagueFullName
                        size: 12
                        color: OB.mailBlue
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            CalendarDetailRow {
                objectName: "startsRow"
                label: qsTrId("onboarding.app.starts")
                value: window.booked ? CalendarDates.startsFor(window.bookedDay) : "\u2014"
                strong: window.booked
            }
            CalendarDetailRow {
                objectName: "roomRow"
                label: qsTrId("onboarding.app.room")
                value: window.booked ? qsTrId("onboarding.app.smallRoom") : "\u2014"
                strong: window.booked
            }
            KitText {
                width: parent.width
                topPadding: 2
                wrapMode: Text.Wrap
                text: qsTrId("onboarding.app.note")
                size: 12
                color: Frame.faint
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                id: fieldSlot
                width: parent.width
                height: window.field ? window.field.implicitHeight : 0
                children: window.field ? [window.field] : []
            }
            Binding {
                target: window.field
                property: "width"
                value: fieldSlot.width
                when: window.field !== null
            }
        }
    }
}
