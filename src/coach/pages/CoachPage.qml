import QtQuick
import Voxquill

// The coach tab's page: its header with the last seven days, the five tabs and the selected tab.
// The report is refreshed each time the page comes into view, not when the tab changes.
FramePage {
    id: page

    required property CoachPages pages
    required property MainWindowModel model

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
        current: page.model.coachTab
        title: function (tab) { return page.pages.tabTitle(tab) }
        onPicked: function (tab) { page.model.coachTab = tab }
    }
    Item { width: 1; height: 18 }
    Loader {
        objectName: "coachTab"
        width: parent.width
        sourceComponent: page.model.coachTab === "levels" ? levels
                         : page.model.coachTab === "habits" ? habits
                         : page.model.coachTab === "words" ? words
                         : page.model.coachTab === "tips" ? tips : overview
    }
    Component {
        id: overview
        CoachOverviewTab { pages: page.pages }
    }
    Component {
        id: levels
        CoachLevelsTab {
            pages: page.pages
            model: page.model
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
