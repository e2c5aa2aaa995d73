import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The line under a practice step's drawn application: what to do, with the key to press as a
// cap (the screen's own `instruction` when given; at the team chat the hands-free key once one
// is set); while a take records or is typed, that; a failure's message in red; once the step has
// a take, the notes on it (at the coach's step, what comes next).
Item {
    id: hint

    required property Onboarding flow
    required property OnboardingAnswers answers
    required property string step
    // A sentence of the screen's own holding U+0001 where the dictate key goes; none: the standard.
    property var instruction: null

    readonly property bool hasTake: flow.practice.takes[step] !== undefined
    readonly property string shows: PracticeKit.hint(step, hasTake, flow.practice.state)
    readonly property string sentenceKind: PracticeKit.instructionFor(step, instruction !== null && instruction !== undefined,
                                                                      answers.handsFreeKey.length > 0)

    implicitWidth: 440
    implicitHeight: shows === "notes" ? notes.implicitHeight
                  : shows === "instruction" ? sentence.implicitHeight
                  : line.implicitHeight

    SentenceWithKey {
        id: sentence
        objectName: "hintSentence"
        visible: hint.shows === "instruction"
        width: hint.width
        sentence: hint.sentenceKind === "screens" ? hint.instruction
                : hint.sentenceKind === "handsFree" ? Texts.format("onboarding.practice.hintHandsFree %@", ["\u0001"])
                : Texts.format("onboarding.practice.hint %@", ["\u0001"])
        key: hint.sentenceKind === "handsFree" ? hint.answers.handsFreeKey : hint.answers.dictateKey
        font: Kit.systemFont(14)
        color: Frame.text3
        keySize: 14
    }
    KitText {
        id: line
        objectName: "hintLine"
        visible: hint.shows !== "instruction" && hint.shows !== "notes"
        width: hint.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        size: 14
        text: hint.shows === "meetAfter" ? qsTrId("onboarding.meet.after")
            : hint.shows === "recording" ? qsTrId("onboarding.practice.recording")
            : hint.shows === "transcribing" ? qsTrId("onboarding.practice.transcribing")
            : hint.shows === "failed" ? hint.flow.practice.message
            : ""
        color: hint.shows === "failed" ? Frame.danger : Frame.text3
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    TakeLinesView {
        id: notes
        objectName: "practiceNotes"
        visible: hint.shows === "notes"
        width: hint.width
        // The notes follow the step's take.
        lines: hint.flow.practice.takes, hint.flow.practice.lines(hint.step)
    }
}
