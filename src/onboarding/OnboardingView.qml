import Voxquill.Kit
import Voxquill.Account
import Voxquill.Onboarding
import QtQuick

// What the main window shows while a walkthrough runs: the title bar with the stages, the close
// button of a run the person asked for and the progress strip, and below it the step's screen on
// the step's background. A finished full run shows the celebration until the window is handed
// back. Drawn light whatever the desktop's scheme.
Item {
    id: view

    required property Onboarding flow
    property SessionStore session
    property AccountActions actions
    // The answers the setup steps store, and the consent the consent step agrees to.
    property OnboardingAnswers answers
    property AIConsent consent
    property PermissionsStep permissions
    // The key step's shortcut editor.
    property KeyShortcutEditor keyShortcuts
    // The two demonstrations of the pill and the bar.
    property OnboardingBar demos
    // The level step's estimate.
    property LevelEstimate levelEstimate
    // The split screens' help menu and the title bar's interface-language menu; without them
    // neither pill shows.
    property HelpPillModel helpMenu
    property LanguagePillModel languageMenu
    // Whether a still picture is drawn: no fades, no sliding bar.
    property bool flat: false

    // The page behind a step: white for the sign-in and setting-up steps, study sand for the
    // coach's steps, sand for the rest.
    function background(step) {
        switch (step) {
        case "signIn":
        case "setting":
            return OB.white
        case "meetCoach":
        case "level":
        case "coachStyle":
            return OB.studySand
        default:
            return OB.sand
        }
    }

    // Return (and Enter) press the screen's Continue, only while it is shown and enabled. A focused
    // control of the screen takes the key first; the walkthrough holds the focus otherwise.
    readonly property Item continueButton: !flow.isFinishing && screen.item && screen.item.continueButton
                                           ? screen.item.continueButton : null
    readonly property bool canContinue: continueButton !== null && continueButton.enabled && continueButton.visible
    function pressContinue(event) {
        if (view.canContinue)
            view.continueButton.clicked()
        event.accepted = true
    }
    focus: true
    Keys.onReturnPressed: event => view.pressContinue(event)
    Keys.onEnterPressed: event => view.pressContinue(event)
    Component.onCompleted: view.forceActiveFocus()

    Rectangle {
        objectName: "walkthroughBackground"
        anchors.fill: parent
        color: view.background(view.flow.step)
    }

    Item {
        id: running
        anchors.fill: parent
        opacity: view.flow.isFinishing ? 0 : 1
        visible: opacity > 0
        Behavior on opacity {
            enabled: !view.flat
            NumberAnimation { duration: 220 * Motion.pace; easing.type: Easing.InOutQuad }
        }

        OnboardingTitleBar {
            id: titleBar
            objectName: "walkthroughTitleBar"
            width: parent.width
            height: 44
            flow: view.flow
            languageMenu: view.languageMenu
        }

        Loader {
            id: screen
            objectName: "walkthroughScreen"
            anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom }
            // Keyed by the step: every step change makes a fresh screen, which fades in.
            property string step: view.flow.step
            onStepChanged: {
                active = false
                active = true
                // The focus went with the old screen.
                view.forceActiveFocus()
                if (!view.flat) {
                    opacity = 0
                    fadeIn.restart()
                }
            }
            NumberAnimation { id: fadeIn; target: screen; property: "opacity"; to: 1; duration: 200 * Motion.pace; easing.type: Easing.InOutQuad }
            // Every step has its screen; a screen whose models the window was not given (a
            // window made for one part of the walkthrough) shows nothing.
            sourceComponent: step === "signIn" && view.session !== null && view.actions !== null ? signInStep
                           : step === "setting" ? settingStep
                           : view.answers === null ? null
                           : step === "help" ? helpStep
                           : step === "languages" ? languagesStep
                           : step === "consent" && view.consent !== null ? consentStep
                           : step === "permissions" && view.permissions !== null ? permissionsStep
                           : step === "key" && view.keyShortcuts !== null ? keyStep
                           : step === "tryMessage" || step === "tryTeamChat" ? exerciseStep
                           : step === "formatting" ? formattingStep
                           : step === "changeMind" ? changeMindStep
                           : step === "tryWithHelp" || step === "tryMixed" ? mixedTakeStep
                           : step === "tryWhole" ? wholeTakeStep
                           : step === "coachStyle" ? coachStyleStep
                           : step === "whileDictating" && view.demos !== null ? whileDictatingStep
                           : step === "floatingBar" && view.demos !== null ? floatingBarStep
                           : step === "meetCoach" ? meetCoachStep
                           : step === "level" ? levelStep
                           : step === "withHelp" ? withHelpStep
                           : null
        }
    }

    Celebration {
        objectName: "celebration"
        anchors.fill: parent
        shortcut: view.answers ? view.answers.dictateKey : ""
        animated: !view.flat
        opacity: view.flow.isFinishing ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: !view.flat
            NumberAnimation { duration: 220 * Motion.pace; easing.type: Easing.InOutQuad }
        }
    }

    Component {
        id: signInStep
        SignInPage {
            session: view.session
            actions: view.actions
            inWalkthrough: true
            flat: view.flat
            onSkipped: view.flow.advance()
        }
    }
    Component {
        id: settingStep
        SettingUpScreen {
            pause: view.flow.settingUpPause
            flat: view.flat
        }
    }
    Component {
        id: helpStep
        HelpScreen {
            flow: view.flow
            helpMenu: view.helpMenu
            answers: view.answers
            flat: view.flat
        }
    }
    Component {
        id: languagesStep
        LanguagesScreen {
            flow: view.flow
            helpMenu: view.helpMenu
            answers: view.answers
            flat: view.flat
        }
    }
    Component {
        id: consentStep
        ConsentScreen {
            flow: view.flow
            helpMenu: view.helpMenu
            consent: view.consent
            flat: view.flat
        }
    }
    Component {
        id: permissionsStep
        PermissionsScreen {
            flow: view.flow
            helpMenu: view.helpMenu
            permissions: view.permissions
            flat: view.flat
        }
    }
    Component {
        id: keyStep
        KeyScreen {
            flow: view.flow
            answers: view.answers
            editor: view.keyShortcuts
            flat: view.flat
        }
    }
    Component {
        id: exerciseStep
        ExerciseScreen {
            flow: view.flow
            step: screen.step
            answers: view.answers
            keyShortcuts: view.keyShortcuts
            flat: view.flat
        }
    }
    Component {
        id: formattingStep
        FormattingScreen {
            flow: view.flow
            answers: view.answers
            flat: view.flat
        }
    }
    Component {
        id: coachStyleStep
        CoachStyleScreen {
            flow: view.flow
            answers: view.answers
            flat: view.flat
        }
    }
    Component {
        id: whileDictatingStep
        WhileDictatingScreen {
            flow: view.flow
            demos: view.demos
            flat: view.flat
        }
    }
    Component {
        id: floatingBarStep
        FloatingBarScreen {
            flow: view.flow
            demos: view.demos
            flat: view.flat
        }
    }
    Component {
        id: meetCoachStep
        MeetCoachScreen {
            flow: view.flow
            answers: view.answers
            flat: view.flat
        }
    }
    Component {
        id: levelStep
        LevelScreen {
            flow: view.flow
            estimate: view.levelEstimate
            flat: view.flat
        }
    }
    Component {
        id: withHelpStep
        WithHelpBreakScreen {
            flow: view.flow
            answers: view.answers
            flat: view.flat
        }
    }
    Component {
        id: changeMindStep
        ChangeMindScreen {
            flow: view.flow
            answers: view.answers
            flat: view.flat
        }
    }
    Component {
        id: mixedTakeStep
        MixedTakeScreen {
            flow: view.flow
            answers: view.answers
            step: screen.step
            flat: view.flat
        }
    }
    Component {
        id: wholeTakeStep
        MixToEnglishTakeScreen {
            flow: view.flow
            answers: view.answers
            flat: view.flat
        }
    }
}
