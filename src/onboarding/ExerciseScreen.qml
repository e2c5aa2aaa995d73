import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The first two hands-on steps: a drawn application where the friend asks the person a question,
// answered by dictation. `tryMessage` shows a messages window; `tryTeamChat` a team chat, with a
// line naming the hands-free key to use, or, while none is set, a recorder to pick one. The
// practice field sits in the application's composer; the hint, the buttons and, once the step has
// a take, the sticker follow the take.
CardScreen {
    id: screen

    required property string step
    required property OnboardingAnswers answers
    // The key step's editor, whose hands-free row records a key here; none: no recorder.
    property KeyShortcutEditor keyShortcuts: null

    readonly property bool teamChat: step === "tryTeamChat"
    readonly property bool hasTake: flow.practice.takes[step] !== undefined
    readonly property string firstName: answers.firstName

    continueButton: buttons.continueButton
    Component.onCompleted: if (keyShortcuts !== null) keyShortcuts.reset()

    CardHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        key: screen.teamChat ? "onboarding.tryTeamChat.title" : "onboarding.tryMessage.title"
        subtitle: screen.teamChat ? "" : qsTrId("onboarding.tryMessage.subtitleWhisper")
    }

    Column {
        objectName: "handsFreeLine"
        visible: screen.teamChat
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(screen.lineWidth, 560)
        topPadding: -16
        bottomPadding: 26
        spacing: 8

        SentenceWithKey {
            objectName: "handsFreeSentence"
            visible: screen.answers.handsFreeKey.length > 0
            width: parent.width
            // The product's name is the same in every language.
            sentence: Texts.format("onboarding.tryTeamChat.subtitle %@ %@", ["\u0001", "Voxquill"])
            key: screen.answers.handsFreeKey
            font: OB.sub
            color: Frame.text3
            keySize: 14
        }
        KitText {
            objectName: "noHandsFreeKey"
            visible: screen.answers.handsFreeKey.length === 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("onboarding.tryTeamChat.noKey")
            font: OB.sub
            color: Frame.text3
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            model: screen.teamChat && screen.answers.handsFreeKey.length === 0 ? screen.keyShortcuts : null
            delegate: CompactShortcutSlots {
                required property int index
                objectName: "handsFreeSlots"
                visible: index === screen.keyShortcuts.handsFreeRow
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
            }
        }
        ErrorBanner {
            objectName: "handsFreeConflict"
            visible: screen.keyShortcuts !== null && screen.answers.handsFreeKey.length === 0
                     && screen.keyShortcuts.conflict.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 420)
            message: screen.keyShortcuts !== null ? screen.keyShortcuts.conflict : ""
        }
    }

    Item {
        objectName: "windowArea"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 540
        height: sample.item ? sample.item.implicitHeight : 0

        Loader {
            id: sample
            width: parent.width
            sourceComponent: screen.teamChat ? chat : messages
        }
        Sticker {
            objectName: "sticker"
            visible: screen.hasTake
            x: parent.width - width + 30
            y: -26
            text: screen.teamChat ? qsTrId("onboarding.sticker.great") : qsTrId("onboarding.sticker.nice")
            study: false
        }
    }

    Item { width: 1; height: 18 }
    PracticeHint {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(screen.lineWidth, 540)
        flow: screen.flow
        answers: screen.answers
        step: screen.step
    }
    Item { width: 1; height: 22 }
    ExerciseButtons {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        flow: screen.flow
        step: screen.step
    }

    Component {
        id: messages
        MessagesWindow {
            objectName: "messagesWindow"
            contact: Scenes.friendName
            message: screen.firstName.length > 0 ? Texts.format("onboarding.tryMessage.question %@", [screen.firstName])
                                                 : qsTrId("onboarding.tryMessage.questionNoName")
            field: PracticeField {
                flow: screen.flow
                step: screen.step
                minHeight: 44
            }
        }
    }
    Component {
        id: chat
        ChatWindow {
            objectName: "chatWindow"
            question: screen.firstName.length > 0 ? Texts.format("onboarding.tryTeamChat.question %@", [screen.firstName])
                                                  : qsTrId("onboarding.tryTeamChat.questionNoName")
            narrow: false
            field: PracticeField {
                flow: screen.flow
                step: screen.step
                minHeight: 64
            }
        }
    }
}
