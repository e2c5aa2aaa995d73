import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The help step: what the person wants help with. Three cards that can be combined, each stored
// or kept the moment it is tapped (the coach in the settings); Continue once one is ticked. On
// the right three photographs colour in as their answers are picked.
SplitScreen {
    id: screen

    required property OnboardingAnswers answers

    canContinue: flow.wantsDictation || answers.coaching || flow.wantsTranslation
    onContinued: flow.advance()

    KitText {
        objectName: "greeting"
        visible: screen.answers.firstName.length > 0
        width: parent.width
        text: visible ? Texts.format("onboarding.help.welcome %@", [screen.answers.firstName]) : ""
        size: 15
        weight: Font.DemiBold
        color: Frame.accent
        bottomPadding: 10
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    SplitHeading {
        width: parent.width
        key: "onboarding.help.title %@"
        args: ["Voxquill"]
        subtitle: qsTrId("onboarding.help.subtitleAny")
    }
    Column {
        width: parent.width
        spacing: 12
        OBChoiceCard {
            objectName: "helpDictation"
            width: parent.width
            text: qsTrId("onboarding.help.dictation")
            detail: qsTrId("onboarding.help.dictation.detail")
            selected: screen.flow.wantsDictation
            onClicked: screen.flow.wantsDictation = !screen.flow.wantsDictation
        }
        OBChoiceCard {
            objectName: "helpTranslation"
            width: parent.width
            text: qsTrId("onboarding.help.translation")
            detail: qsTrId("onboarding.help.translation.detail")
            tintFill: OB.slateTint
            tintStroke: OB.slate
            selected: screen.flow.wantsTranslation
            onClicked: screen.flow.wantsTranslation = !screen.flow.wantsTranslation
        }
        OBChoiceCard {
            objectName: "helpCoach"
            width: parent.width
            text: qsTrId("onboarding.help.coach")
            detail: qsTrId("onboarding.help.coach.detail")
            study: true
            selected: screen.answers.coaching
            onClicked: screen.answers.coaching = !screen.answers.coaching
        }
    }

    art: Item {
        anchors.fill: parent
        Row {
            objectName: "polaroids"
            anchors.centerIn: parent
            spacing: -34
            rotation: -1
            scale: 0.88
            Polaroid {
                z: 1
                label: qsTrId("onboarding.help.dictation")
                picked: screen.flow.wantsDictation
                ink: Frame.ink
                tilt: -1
                pickedTilt: -4
                flat: screen.flat
                PencilArt { subject: "dictation"; picked: screen.flow.wantsDictation; ink: Frame.ink; flat: screen.flat }
            }
            Polaroid {
                z: 3
                y: -18
                label: qsTrId("onboarding.help.translation")
                picked: screen.flow.wantsTranslation
                ink: OB.slate
                tilt: 1
                pickedTilt: 3
                flat: screen.flat
                TranslationSketch {
                    objectName: "translationSketch"
                    picked: screen.flow.wantsTranslation
                    greeting: screen.answers.otherGreeting
                    flat: screen.flat
                }
            }
            Polaroid {
                z: 2
                y: 6
                label: qsTrId("onboarding.help.coach")
                // The translation print lies over its first 34 points.
                coveredLeading: 34
                picked: screen.answers.coaching
                ink: OB.study
                tilt: 2
                pickedTilt: 5
                flat: screen.flat
                PencilArt { subject: "coach"; picked: screen.answers.coaching; ink: OB.study; flat: screen.flat }
            }
        }
    }
}
