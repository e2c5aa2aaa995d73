import QtQuick
import Voxquill.Kit
import Voxquill.Window
import Voxquill.Account
import Voxquill.Coach
import Voxquill.Dictionary
import Voxquill.Diagnostics
import Voxquill.Onboarding
import Voxquill.Home
import Voxquill.SettingsPage
import Voxquill.Hotkeys
import Voxquill.Style
import Voxquill.Transforms

// The frame: the backdrop, the title bar across the top, and the sidebar and content panels side
// by side below it.
Item {
    id: frame

    required property MainWindowModel model
    required property TitleBarModel titleBar
    property MainWindowController controller
    property HomeModel home
    property StyleModel style
    property AIConsent consent
    property SessionStore session
    property AccountActions accountActions
    property ShortcutSectionModel shortcuts
    property DictionaryPages dictionary
    property SettingsPages settingsPages
    property TransformPages transforms
    property FirstDoorModel firstDoor
    property OnboardingAfter after
    property CoachPages coach
    property FeedbackModel feedback
    property SidebarModel sidebarModel

    readonly property int panelGap: 14
    readonly property int sidebarWidth: model.sidebarShowsCollapsed ? 52 : 212

    FrameBackdrop {
        anchors.fill: parent
    }

    FrameTitleBar {
        id: bar
        objectName: "titleBar"
        z: 1
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 44
        model: frame.model
        titleBar: frame.titleBar
        controller: frame.controller
    }

    Rectangle {
        id: sidebar
        objectName: "sidebarPanel"
        x: frame.panelGap
        anchors { top: bar.bottom; bottom: parent.bottom; bottomMargin: frame.panelGap }
        width: frame.sidebarWidth
        radius: 12
        color: Frame.glass
        clip: true
        Behavior on width {
            NumberAnimation { duration: 180 * Motion.pace; easing.type: Easing.OutCubic }
        }

        Loader {
            anchors.fill: parent
            active: frame.sidebarModel !== null
            sourceComponent: FrameSidebar {
                model: frame.model
                sidebar: frame.sidebarModel
            }
        }
    }

    Rectangle {
        id: content
        objectName: "contentPanel"
        anchors {
            left: sidebar.right; leftMargin: frame.panelGap
            right: parent.right; rightMargin: frame.panelGap
            top: bar.bottom; bottom: parent.bottom; bottomMargin: frame.panelGap
        }
        radius: 12
        color: Frame.glass
        clip: true

        FrameContent {
            anchors.fill: parent
            model: frame.model
            home: frame.home
            style: frame.style
            consent: frame.consent
            session: frame.session
            accountActions: frame.accountActions
            shortcuts: frame.shortcuts
            dictionary: frame.dictionary
            settingsPages: frame.settingsPages
            transforms: frame.transforms
            coach: frame.coach
            feedback: frame.feedback
            firstDoor: frame.firstDoor
            after: frame.after
        }
    }
}
