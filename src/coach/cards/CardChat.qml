import QtQuick
import Voxquill.Kit
import Voxquill.Pill
import Voxquill.Coach

// The follow-up chat beside an opened coach card: its title, the questions and the coach's answers
// (or a word on what to ask while there are none) in a thread that scrolls past 280 points and
// keeps the newest turn in sight, then the composer, which has the caret once the pill takes the keyboard. Return or the send button sends
// the question; Escape closes the chat and the keyboard goes back to the application in front. The
// composer's microphone dictates a question into it; done ends that take, and the words join the
// draft once transcribed. A notice (a silent take, a failed transcription) stands in for the
// placeholder until the person types.
Column {
    id: chat

    required property TipCard card
    readonly property CardState cardState: card.cardState
    // The pill's capsule, whose levels the composer's meter draws while a question is dictated.
    property CapsuleState capsule: null
    // The kind colour of the card's finding: the person's own turns are drawn in it.
    property color tint: BrandPalette.ink
    // The thread grows with its turns up to this height, then scrolls.
    readonly property real threadMax: 280

    spacing: 10

    CardInk { id: ink }

    KitText {
        objectName: "chatTitle"
        text: Kit.caps(qsTrId("pill.chat.title"))
        size: 12
        weight: Font.DemiBold
        color: ink.stem
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    KitText {
        objectName: "chatEmpty"
        visible: chat.card.turns.count === 0
        width: chat.width
        text: qsTrId("pill.chat.empty")
        size: 14
        color: ink.said
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // The turns, oldest first; it keeps the newest in sight.
    Flickable {
        id: thread
        objectName: "chatThread"
        visible: chat.card.turns.count > 0
        width: chat.width
        height: Math.max(1, Math.min(turnsColumn.implicitHeight, chat.threadMax))
        contentWidth: width
        contentHeight: turnsColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        // Read afresh: a change handler may run before a binding on the same change.
        function endY() { return Math.max(0, contentHeight - height); }
        property int shownCount: 0
        property bool glideNext: false

        // A new turn glides the thread to its end; a growing answer (and the thread's own new
        // height) keeps it there at once. The turns are laid out after the model changes, so the
        // thread follows each change of its content's height too.
        function follow() {
            if ((glideNext || glide.running) && Motion.pace > 0) {
                glideNext = false;
                glide.stop();
                glide.from = contentY;
                glide.to = endY();
                glide.start();
                return;
            }
            glideNext = false;
            contentY = endY();
        }
        NumberAnimation {
            id: glide
            target: thread
            property: "contentY"
            duration: 200 * Motion.pace
            easing.type: Easing.OutCubic
        }
        Connections {
            target: chat.card.turns
            function onTurnsChanged() {
                if (chat.card.turns.count !== thread.shownCount) {
                    thread.shownCount = chat.card.turns.count;
                    thread.glideNext = true;
                }
                thread.follow();
            }
        }
        onContentHeightChanged: follow()
        onHeightChanged: follow()
        Component.onCompleted: {
            shownCount = chat.card.turns.count;
            follow();
        }

        Column {
            id: turnsColumn
            width: thread.width
            spacing: 12
            Repeater {
                model: chat.card.turns
                delegate: Item {
                    id: turn
                    required property bool mine
                    required property string content
                    required property bool pending
                    objectName: "chatTurn"
                    width: turnsColumn.width
                    implicitHeight: pending ? dots.height : mine ? question.implicitHeight : answer.implicitHeight
                    height: implicitHeight
                    TypingDots {
                        id: dots
                        objectName: "typingDots"
                        visible: turn.pending
                        tint: ink.muted
                    }
                    KitText {
                        id: question
                        objectName: "chatQuestion"
                        visible: !turn.pending && turn.mine
                        width: turn.width
                        text: turn.content
                        wrapMode: Text.Wrap
                        size: 14
                        weight: Font.Medium
                        color: chat.tint
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    TextEdit {
                        id: answer
                        objectName: "chatAnswer"
                        visible: !turn.pending && !turn.mine
                        width: turn.width
                        text: turn.content
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font: Kit.systemFont(15)
                        color: ink.strong
                        selectionColor: Kit.faded(chat.tint, 0.3)
                        selectedTextColor: ink.strong
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }

    Rectangle {
        id: composer
        objectName: "composer"

        readonly property bool dictating: chat.cardState ? chat.cardState.isDictatingFollowUp : false
        readonly property bool transcribing: chat.cardState ? chat.cardState.isTranscribingFollowUp : false
        readonly property bool typing: !dictating && !transcribing
        readonly property string notice: chat.cardState ? chat.cardState.composerNotice : ""
        readonly property bool sendable: input.text.trim().length > 0

        function send() {
            const question = input.text.trim()
            if (chat.cardState && question.length > 0)
                chat.cardState.askFollowUp(question)
        }

        width: chat.width
        height: Math.max(input.implicitHeight + 16, 36)
        radius: height / 2
        color: Kit.faded(BrandPalette.ink, input.activeFocus ? 0.07 : 0.05)
        border.width: 1
        border.color: input.activeFocus ? Kit.faded(BrandPalette.primary, 0.6) : Kit.faded(BrandPalette.ink, 0.12)

        // Typing: the field, its placeholder or notice, then send (words to send) or the microphone.
        TextInput {
            id: input
            objectName: "composerInput"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 12 - trailing.width - 14
            visible: composer.typing
            font: Kit.systemFont(13)
            color: BrandPalette.ink
            clip: true
            selectByMouse: true
            text: chat.cardState ? chat.cardState.draft : ""
            onTextChanged: if (chat.cardState && chat.cardState.draft !== text) chat.cardState.draft = text
            onAccepted: composer.send()
            Keys.onEscapePressed: chat.card.closeChat()
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTrId("pill.composer.placeholder")
            Accessible.description: composer.notice
        }
        KitText {
            objectName: "composerPlaceholder"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: input.width
            visible: composer.typing && input.length === 0
            text: composer.notice.length > 0 ? composer.notice : qsTrId("pill.composer.placeholder")
            textFormat: Text.PlainText
            size: 13
            color: composer.notice.length > 0 ? BrandPalette.valueIn("pillWarning", BrandPalette.dark) : ink.said
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: composer.notice.length === 0
        }
        MouseArea {
            anchors.fill: parent
            enabled: composer.typing
            cursorShape: Qt.IBeamCursor
            onPressed: (mouse) => {
                if (chat.cardState)
                    chat.cardState.openChat()
                mouse.accepted = false
            }
        }

        // Dictating: the level meter and done; transcribing: a spinner and its word.
        PillMeter {
            objectName: "composerMeter"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: composer.dictating
            levels: chat.capsule ? chat.capsule.levels : []
            level: levels.length > 0 ? levels[levels.length - 1] : 0
            tint: ink.muted
        }
        Row {
            objectName: "composerTranscribing"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            visible: composer.transcribing
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                diameter: 12
                name: qsTrId("pill.composer.transcribing")
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("pill.composer.transcribing")
                size: 12
                color: ink.said
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Item {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            PillAction {
                objectName: "composerDone"
                anchors.centerIn: parent
                visible: composer.dictating
                symbol: "checkmark"
                prominent: true
                help: qsTrId("common.done")
                onClicked: if (chat.cardState) chat.cardState.dictateFollowUp()
            }
            PillAction {
                objectName: "composerSend"
                anchors.centerIn: parent
                visible: composer.typing && composer.sendable
                symbol: "arrow.up"
                prominent: true
                help: qsTrId("pill.composer.send.help")
                onClicked: composer.send()
            }
            PillAction {
                objectName: "composerMic"
                anchors.centerIn: parent
                visible: composer.typing && !composer.sendable
                symbol: "mic.fill"
                help: qsTrId("pill.composer.mic.help")
                onClicked: if (chat.cardState) chat.cardState.dictateFollowUp()
            }
        }
    }

    // The pill takes the keyboard when the chat opens: the caret goes to the composer then.
    Connections {
        target: chat.cardState
        function onComposerFocusedChanged() {
            if (chat.cardState.composerFocused)
                input.forceActiveFocus()
        }
    }
}
