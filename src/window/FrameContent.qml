import QtQuick
import Voxquill.Kit
import Voxquill.Window
import Voxquill.Account
import Voxquill.Coach
import Voxquill.Onboarding
import Voxquill.Dictionary
import Voxquill.Diagnostics
import Voxquill.Home
import Voxquill.SettingsPage
import Voxquill.Hotkeys
import Voxquill.Style
import Voxquill.Transforms

// The content panel: the selected tab's page, or a habit's page in its place, with the get-started
// chip in the bottom trailing corner and the overlay host over it (an overlay covers this panel
// only).
Item {
    id: panel

    required property MainWindowModel model
    property HomeModel home
    property StyleModel style
    property AIConsent consent
    property SessionStore session
    property AccountActions accountActions
    property ShortcutSectionModel shortcuts
    property DictionaryPages dictionary
    property SettingsPages settingsPages
    property FeedbackModel feedback
    property TransformPages transforms
    property CoachPages coach
    property FirstDoorModel firstDoor
    property OnboardingAfter after

    readonly property bool showsHome: home !== null && model.habitId.length === 0 && model.tab === "home"
    readonly property bool showsDictionary: dictionary !== null && model.habitId.length === 0
                                            && model.tab === "dictionary"
    readonly property bool showsStyle: style !== null && model.habitId.length === 0 && model.tab === "style"
    readonly property bool showsTransforms: transforms !== null && model.habitId.length === 0
                                            && model.tab === "transforms"
    readonly property bool showsCoach: coach !== null && model.habitId.length === 0 && model.tab === "coach"
    readonly property bool showsHabit: coach !== null && model.habitId.length > 0

    Loader {
        objectName: "page"
        anchors.fill: parent
        sourceComponent: panel.showsHome ? homePage : panel.showsDictionary ? dictionaryPage
                         : panel.showsStyle ? stylePage : panel.showsTransforms ? transformsPage
                         : panel.showsCoach ? coachPage : panel.showsHabit ? habitPage : null
    }
    Component {
        id: dictionaryPage
        // A model of its own for each visit: the page's view state goes with it.
        DictionaryPage {
            id: visit
            page: panel.dictionary.make(visit)
        }
    }
    Component {
        id: homePage
        HomePage {
            home: panel.home
            reask: panel.after !== null ? reaskCard : null
        }
    }
    Component {
        id: reaskCard
        CoachReaskCard { after: panel.after }
    }
    Component {
        id: stylePage
        StylePage {
            style: panel.style
        }
    }
    Component {
        id: transformsPage
        TransformsPage {
            pages: panel.transforms
            onTransformChosen: function (name) { panel.model.openTransform(name) }
        }
    }
    Component {
        id: coachPage
        CoachPage {
            pages: panel.coach
        }
    }
    Component {
        id: habitPage
        HabitPageView {
            pages: panel.coach
        }
    }

    Loader {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: panel.home !== null
        sourceComponent: GetStartedChip { home: panel.home }
    }

    FrameOverlayHost {
        anchors.fill: parent
        model: panel.model
        consent: panel.consent
        session: panel.session
        accountActions: panel.accountActions
        shortcuts: panel.shortcuts
        settingsPages: panel.settingsPages
        feedback: panel.feedback
        style: panel.style
        transforms: panel.transforms
        firstDoor: panel.firstDoor
        gated: false
    }
}
