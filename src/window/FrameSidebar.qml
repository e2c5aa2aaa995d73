import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Voxquill.Kit
import Voxquill.Pill
import Voxquill.Window

// The column at the left of the main window: the mark and the product's name, a row per tab, the
// habits of the learning summary, and at the foot the feedback row, the help menu and the signed-
// in person. Collapsed, only symbols and discs show. It draws no background of its own.
Item {
    id: column

    required property MainWindowModel model
    required property SidebarModel sidebar

    readonly property bool collapsed: model.sidebarShowsCollapsed
    readonly property var tabs: [
        { tab: "home", symbol: "mic" },
        { tab: "coach", symbol: "graduationcap" },
        { tab: "dictionary", symbol: "book.closed" },
        { tab: "style", symbol: "textformat" },
        { tab: "transforms", symbol: "wand.and.stars" }
    ]
    // The discs of working habits by position.
    readonly property var workingColors: [Frame.poppy, Frame.accent, Frame.bark]

    ColumnLayout {
        anchors {
            fill: parent
            leftMargin: column.collapsed ? 6 : 10
            rightMargin: column.collapsed ? 6 : 10
            topMargin: 12
            bottomMargin: 12
        }
        spacing: 0

        // The brand: the mark and, wide, the product's name (never translated).
        Row {
            objectName: "sidebarBrand"
            Layout.fillWidth: true
            Layout.leftMargin: column.collapsed ? 7 : 6
            Layout.rightMargin: column.collapsed ? 7 : 6
            Layout.topMargin: 6
            Layout.bottomMargin: 18
            spacing: 8
            // The product's mark, the nib opening into a V, light on an accent tile.
            Rectangle {
                objectName: "sidebarMark"
                width: 26
                height: 26
                radius: 6
                color: Frame.accent
                Accessible.ignored: true
                MarkGlyph {
                    objectName: "sidebarMarkGlyph"
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    color: Frame.onDark
                }
            }
            KitText {
                objectName: "brandName"
                visible: !column.collapsed
                anchors.verticalCenter: parent.verticalCenter
                text: "Voxquill"
                font: Frame.brand
                color: Frame.ink
                width: Math.min(implicitWidth, parent.width - 26 - parent.spacing)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Repeater {
            model: column.tabs
            NavRow {
                required property var modelData
                objectName: "navRow-" + modelData.tab
                Layout.fillWidth: true
                title: column.model.tabTitle(modelData.tab)
                symbol: modelData.symbol
                collapsed: column.collapsed
                selected: column.model.habitId === "" && column.model.tab === modelData.tab
                onClicked: column.sidebar.showTab(modelData.tab)
            }
        }

        // The habits: what the person is working on, then what they have fixed; below the
        // threshold (or with none) a note in the wide form.
        SidebarGroupHeader {
            objectName: "workingHeader"
            visible: column.sidebar.showsHabits && column.sidebar.working.count > 0
            Layout.fillWidth: true
            title: qsTrId("frame.sidebar.workingOn")
            link: true
            collapsed: column.collapsed
            onAllHabits: column.sidebar.showAllHabits()
        }
        Repeater {
            model: column.sidebar.showsHabits ? column.sidebar.working : null
            HabitRow {
                required property string habitId
                required property string habitLabel
                required property string habitGlyph
                required property int habitDot
                required property string habitCount
                required property string habitTrend
                required property string habitTrendText
                required property string habitTrendTip
                id: working
                objectName: "habitRow-" + habitId
                Layout.fillWidth: true
                label: habitLabel
                glyph: habitGlyph
                dot: column.workingColors[habitDot]
                collapsed: column.collapsed
                selected: column.model.habitId === habitId
                onClicked: column.model.showHabit(habitId)
                WorkingCount {
                    thisWeek: working.habitCount
                    trend: working.habitTrend
                    trendText: working.habitTrendText
                    trendTip: working.habitTrendTip
                }
            }
        }
        SidebarGroupHeader {
            objectName: "fixedHeader"
            visible: column.sidebar.showsHabits && column.sidebar.fixed.count > 0
            Layout.fillWidth: true
            title: qsTrId("frame.sidebar.fixed")
            link: column.sidebar.working.count === 0
            collapsed: column.collapsed
            onAllHabits: column.sidebar.showAllHabits()
        }
        Repeater {
            model: column.sidebar.showsHabits ? column.sidebar.fixed : null
            HabitRow {
                required property string habitId
                required property string habitLabel
                required property string habitGlyph
                required property string habitCount
                id: fixedRow
                objectName: "habitRow-" + habitId
                Layout.fillWidth: true
                label: habitLabel
                glyph: habitGlyph
                dot: Frame.fixedDot
                fixed: true
                collapsed: column.collapsed
                selected: column.model.habitId === habitId
                onClicked: column.model.showHabit(habitId)
                KitText {
                    objectName: "weeksClean"
                    text: fixedRow.habitCount
                    size: 11.5
                    color: Frame.accent
                }
            }
        }
        KitText {
            objectName: "belowThresholdNote"
            visible: !column.sidebar.showsHabits && !column.collapsed
            Layout.fillWidth: true
            Layout.leftMargin: 9
            Layout.rightMargin: 9
            Layout.topMargin: 18
            text: qsTrId("frame.sidebar.habits.belowThreshold")
            size: 11.5
            color: Frame.faint
            wrapMode: Text.Wrap
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 12
        }

        NavRow {
            objectName: "feedbackRow"
            Layout.fillWidth: true
            title: qsTrId("frame.sidebar.feedback")
            symbol: "text.bubble"
            collapsed: column.collapsed
            small: true
            onClicked: column.model.openFeedback()
        }
        HelpMenuRow {
            objectName: "helpMenuRow"
            visible: !column.collapsed
            Layout.fillWidth: true
            model: column.model
            sidebar: column.sidebar
        }
        SidebarUserRow {
            objectName: "sidebarUser"
            visible: !column.collapsed
            Layout.fillWidth: true
            model: column.model
            sidebar: column.sidebar
        }
    }
}
