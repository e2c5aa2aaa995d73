import QtQuick
import Voxquill

// The main window's root: the walkthrough, the sign-in screen or the frame, with the feedback
// sheet over the first two.
Item {
    id: root

    required property MainWindowModel model
    required property TitleBarModel titleBar
    property MainWindowController controller
    property SignInGate signInGate
    property QtObject onboarding
    property HomeModel home

    readonly property bool walkthroughShown: onboarding !== null && onboarding.isActive
    readonly property bool signInShown: !walkthroughShown && signInGate !== null && signInGate.isActive

    // The walkthrough and the sign-in screen come with their own issues; until then each shows
    // its place on the page background.
    Rectangle {
        anchors.fill: parent
        visible: root.walkthroughShown || root.signInShown
        color: BrandPalette.page
        KitText {
            anchors.centerIn: parent
            text: root.walkthroughShown ? qsTrId("window.screen.onboarding") : qsTrId("window.screen.signIn")
            font: Frame.sheetTitle
            color: Frame.ink
        }
    }

    FrameRoot {
        anchors.fill: parent
        visible: !root.walkthroughShown && !root.signInShown
        model: root.model
        titleBar: root.titleBar
        controller: root.controller
        home: root.home
    }

    FrameOverlayHost {
        anchors.fill: parent
        visible: root.walkthroughShown || root.signInShown
        model: root.model
        gated: true
    }
}
