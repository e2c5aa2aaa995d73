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

// The main window's root: the walkthrough, the sign-in screen or the frame, with the feedback
// sheet over the first two.
Item {
    id: root

    required property MainWindowModel model
    required property TitleBarModel titleBar
    property MainWindowController controller
    property SignInGate signInGate
    property Onboarding onboarding
    property HomeModel home
    property StyleModel style
    property SessionStore session
    property AccountActions accountActions
    property AIConsent consent
    property ShortcutSectionModel shortcuts
    property DictionaryPages dictionary
    property SettingsPages settingsPages
    property FeedbackModel feedback
    property SidebarModel sidebar
    property TransformPages transforms
    property CoachPages coach
    property SuggestionsCard suggestions
    property OnboardingAnswers onboardingAnswers
    property PermissionsStep permissions
    property KeyShortcutEditor keyShortcuts
    property OnboardingBar onboardingBar
    property LevelEstimate levelEstimate
    property HelpPillModel helpMenu
    property LanguagePillModel languageMenu
    property FirstDoorModel firstDoor
    property OnboardingAfter after

    readonly property bool walkthroughShown: onboarding !== null && onboarding.isActive
    readonly property bool signInShown: !walkthroughShown && signInGate !== null && signInGate.isActive

    // The three screens load by their address the first time they show: a person signing in
    // waits for the sign-in screen alone, never for the walkthrough's or the pages' files.
    LazyView {
        objectName: "walkthroughLoader"
        anchors.fill: parent
        shown: root.walkthroughShown
        view: Qt.resolvedUrl("../../Onboarding/onboarding/OnboardingView.qml")
        properties: ({
                         flow: root.onboarding,
                         session: root.session,
                         actions: root.accountActions,
                         answers: root.onboardingAnswers,
                         consent: root.consent,
                         permissions: root.permissions,
                         keyShortcuts: root.keyShortcuts,
                         demos: root.onboardingBar,
                         levelEstimate: root.levelEstimate,
                         helpMenu: root.helpMenu,
                         languageMenu: root.languageMenu
                     })
    }

    LazyView {
        objectName: "signInLoader"
        anchors.fill: parent
        shown: root.signInShown && root.session !== null && root.accountActions !== null
        view: Qt.resolvedUrl("../../Account/account/SignInView.qml")
        properties: ({
                         session: root.session,
                         actions: root.accountActions,
                         gate: root.signInGate
                     })
    }

    // Made the first time it shows and kept from then on.
    LazyView {
        objectName: "frameLoader"
        anchors.fill: parent
        shown: !root.walkthroughShown && !root.signInShown
        keep: true
        view: Qt.resolvedUrl("FrameRoot.qml")
        properties: ({
                         model: root.model,
                         titleBar: root.titleBar,
                         controller: root.controller,
                         home: root.home,
                         style: root.style,
                         consent: root.consent,
                         session: root.session,
                         accountActions: root.accountActions,
                         shortcuts: root.shortcuts,
                         dictionary: root.dictionary,
                         settingsPages: root.settingsPages,
                         feedback: root.feedback,
                         sidebarModel: root.sidebar,
                         transforms: root.transforms,
                         coach: root.coach,
                         firstDoor: root.firstDoor,
                         after: root.after
                     })
    }

    // Over the walkthrough and the sign-in screen only, made the first time the feedback sheet
    // opens; the host hides itself while no overlay shows, so it never stands in front of their
    // controls.
    Item {
        anchors.fill: parent
        visible: root.walkthroughShown || root.signInShown
        LazyView {
            objectName: "gatedOverlayLoader"
            anchors.fill: parent
            shown: (root.walkthroughShown || root.signInShown) && root.model.overlay === "feedback"
            keep: true
            visible: true
            view: Qt.resolvedUrl("FrameOverlayHost.qml")
            properties: ({
                             model: root.model,
                             consent: root.consent,
                             feedback: root.feedback,
                             gated: true
                         })
        }
    }

    // A past take's suggestions, over everything else, made the first time a card shows (with the
    // controls' style it needs) and kept: it fades out by itself.
    LazyView {
        objectName: "suggestionsLoader"
        anchors.fill: parent
        shown: root.suggestions !== null && root.suggestions.shown
        keep: true
        visible: true
        view: Qt.resolvedUrl("../../Coach/coach/cards/SuggestionsCardOverlay.qml")
        properties: ({
                         card: root.suggestions
                     })
    }
}
