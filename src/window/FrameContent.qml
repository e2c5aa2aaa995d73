import QtQuick
import Voxquill

// The content panel: the selected tab's page, or a habit's page in its place, with the get-started
// chip in the bottom trailing corner and the overlay host over it (an overlay covers this panel
// only).
Item {
    id: content

    required property MainWindowModel model
    property HomeModel home

    readonly property bool showsHome: home !== null && model.habitId.length === 0 && model.tab === "home"

    Loader {
        objectName: "page"
        anchors.fill: parent
        sourceComponent: content.showsHome ? homePage : routePage
    }
    Component {
        id: homePage
        HomePage { home: content.home }
    }
    Component {
        id: routePage
        RoutePage {
            route: content.model.habitId.length > 0 ? "habit" : content.model.tab
            title: content.model.habitId.length > 0 ? qsTrId("window.page.habit") : content.model.tabTitle(content.model.tab)
        }
    }

    Loader {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: content.home !== null
        sourceComponent: GetStartedChip { home: content.home }
    }

    FrameOverlayHost {
        anchors.fill: parent
        model: content.model
        gated: false
    }
}
