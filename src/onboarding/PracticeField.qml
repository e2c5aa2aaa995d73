import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The box in a drawn application where the step's practice take lands: the take's text once the
// step has one, else while the step is on screen that the take records or is being typed, else
// `placeholder` (or the standard one). Edged green, thicker, while it holds a take, and green
// while any take records.
Rectangle {
    id: field

    required property Onboarding flow
    required property string step
    property real minHeight: 44
    // Shown as given when set; the standard placeholder otherwise.
    property var placeholder: null

    readonly property var take: flow.practice.takes[step]
    readonly property bool hasTake: take !== undefined
    readonly property string shows: PracticeKit.field(hasTake, step === flow.step, flow.practice.state)

    implicitWidth: 200
    implicitHeight: Math.max(minHeight, words.implicitHeight) + 20
    radius: 7
    color: OB.white
    border.width: PracticeKit.border(hasTake)
    border.color: PracticeKit.green(hasTake, flow.practice.state) ? OB.takeGreen : OB.chipLine

    KitText {
        id: words
        objectName: "practiceFieldText"
        x: 12
        y: 10
        width: field.width - 24
        size: 14
        wrapMode: Text.Wrap
        text: field.shows === "take" ? field.take.text
            : field.shows === "recording" ? qsTrId("onboarding.practice.recording")
            : field.shows === "transcribing" ? qsTrId("onboarding.practice.transcribing")
            : field.placeholder !== null && field.placeholder !== undefined ? field.placeholder
            : qsTrId("onboarding.practice.placeholder")
        color: field.shows === "take" ? Frame.ink
             : field.shows === "recording" ? Frame.accent
             : field.shows === "transcribing" ? Frame.muted
             : Frame.faint
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
