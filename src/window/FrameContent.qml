import QtQuick
import Voxquill

// The content panel: the selected tab's page, or a habit's page in its place, with the overlay
// host over it (an overlay covers this panel only).
Item {
    id: content

    required property MainWindowModel model
    property AIConsent consent
    property SessionStore session
    property AccountActions accountActions

    RoutePage {
        objectName: "page"
        anchors.fill: parent
        route: content.model.habitId.length > 0 ? "habit" : content.model.tab
        title: content.model.habitId.length > 0 ? qsTrId("window.page.habit") : content.model.tabTitle(content.model.tab)
    }

    FrameOverlayHost {
        anchors.fill: parent
        model: content.model
        consent: content.consent
        session: content.session
        accountActions: content.accountActions
        gated: false
    }
}
