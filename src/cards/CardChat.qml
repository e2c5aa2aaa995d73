import QtQuick
import Voxquill

// The follow-up chat beside an opened coach card: the questions and the coach's answers, then the
// composer, which has the caret once the pill takes the keyboard. Return sends the question;
// Escape closes the chat and the keyboard goes back to the application in front.
Column {
    id: chat

    required property TipCard card
    readonly property PillState pill: card.pill

    spacing: 8

    CardInk { id: ink }

    Repeater {
        model: chat.card.turns
        delegate: KitText {
            required property bool mine
            required property string content
            required property bool pending
            width: chat.width
            text: pending ? qsTrId("pill.chat.thinking") : content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            size: 13
            weight: mine ? Font.DemiBold : Font.Normal
            color: mine ? ink.strong : ink.muted
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Rectangle {
        objectName: "composer"
        width: chat.width
        height: input.implicitHeight + 16
        radius: 10
        color: Kit.faded(BrandPalette.ink, 0.05)
        border.width: 1
        border.color: input.activeFocus ? Kit.faded(BrandPalette.primary, 0.6) : Kit.faded(BrandPalette.ink, 0.12)

        TextInput {
            id: input
            objectName: "composerInput"
            x: 10
            y: 8
            width: parent.width - 20
            font: Kit.systemFont(13)
            color: BrandPalette.ink
            clip: true
            selectByMouse: true
            text: chat.pill ? chat.pill.draft : ""
            onTextChanged: if (chat.pill && chat.pill.draft !== text) chat.pill.draft = text
            onAccepted: if (chat.pill && text.trim().length > 0) chat.pill.askFollowUp(text)
            Keys.onEscapePressed: chat.card.closeChat()
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTrId("pill.chat.placeholder")
        }
        KitText {
            x: 10
            y: 8
            width: parent.width - 20
            visible: input.length === 0
            text: qsTrId("pill.chat.placeholder")
            size: 13
            color: ink.said
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor
            onPressed: (mouse) => {
                if (chat.pill)
                    chat.pill.openChat()
                mouse.accepted = false
            }
        }
    }

    // The pill takes the keyboard when the chat opens: the caret goes to the composer then.
    Connections {
        target: chat.pill
        function onComposerFocusedChanged() {
            if (chat.pill.composerFocused)
                input.forceActiveFocus()
        }
    }
}
