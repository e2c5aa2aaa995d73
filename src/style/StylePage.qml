import Voxquill.Kit
import Voxquill.Style
import QtQuick

// The style tab: the header with the guide's button, the row of the four categories and cleanup,
// and the selected tab's panel. The selected tab is the style model's (the window's navigation
// keeps it).
FramePage {
    id: page

    required property StyleModel style

    columnWidth: 848

    PageHeader {
        width: parent.width
        title: qsTrId("window.tab.style")
        FrameButton {
            objectName: "guideButton"
            kind: "soft"
            text: qsTrId("style.guide.open")
            onClicked: page.style.openGuide()
        }
    }
    UnderlineTabs {
        objectName: "styleTabs"
        width: parent.width
        tabs: page.style.tabs
        current: page.style.tab
        title: function (tab) { return page.style.tabTitle(tab) }
        onPicked: function (tab) { page.style.tab = tab }
    }
    Item { width: 1; height: 22 }
    Loader {
        objectName: "stylePanel"
        width: parent.width
        sourceComponent: page.style.tab === "cleanup" ? cleanupPanel : categoryPanel
    }
    Component {
        id: categoryPanel
        CategoryPanel { style: page.style }
    }
    Component {
        id: cleanupPanel
        CleanupPanel { style: page.style }
    }
}
