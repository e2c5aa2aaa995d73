import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// The coach tab's page: its header with the last seven days, the five tabs and the selected tab.
// The report is refreshed each time the page comes into view, not when the tab changes.
FramePage {
    id: page

    required property CoachPages pages

    width: parent ? parent.width : 0
    columnWidth: 848
    Component.onCompleted: pages.cameIntoView()

    PageHeader {
        objectName: "coachHeader"
        width: parent.width
        title: qsTrId("window.tab.coach")
        detail: page.pages.weekLine
        Accessible.role: Accessible.StaticText
        Accessible.name: title + ", " + detail
    }
    UnderlineTabs {
        objectName: "coachTabs"
        width: parent.width
        tabs: ["overview", "levels", "habits", "words", "tips"]
        current: page.pages.tab
        title: function (tab) { return page.pages.tabTitle(tab) }
        onPicked: function (tab) { page.pages.tab = tab }
    }
    Item { width: 1; height: 18 }
    Loader {
        objectName: "coachTab"
        width: parent.width
        sourceComponent: page.pages.tab === "levels" ? levels
                         : page.pages.tab === "habits" ? habits
                         : page.pages.tab === "words" ? words
                         : page.pages.tab === "tips" ? tips : overview
    }
    Component {
        id: overview
        CoachOverviewTab { pages: page.pages }
    }
    Component {
        id: levels
        CoachLevelsTab {
            pages: page.pages
        }
    }
    Component {
        id: habits
        CoachHabitsTab { pages: page.pages }
    }
    Component {
        id: words
        CoachWordsTab { pages: page.pages }
    }
    Component {
        id: tips
        CoachTipsTab { pages: page.pages }
    }
}
