import Voxquill.Kit
import Voxquill.Account
import QtQuick

// A labelled input of the account screens: a secure one hides its text until the eye reveals it;
// the note under it is plain, good (the name is free) or bad (a refusal).
Column {
    id: field

    property string label: ""
    property alias text: input.text
    property bool secure: false
    property bool monospaced: false
    property string note: ""
    // "plain", "good" or "bad".
    property string tone: "plain"
    property bool revealed: false
    readonly property bool focused: input.activeFocus

    signal submitted

    width: parent ? parent.width : implicitWidth
    spacing: 7
    bottomPadding: 16

    KitText {
        text: field.label
        size: 14
        color: Frame.text3
        Accessible.ignored: true
    }
    Rectangle {
        objectName: "fieldBox"
        width: field.width
        height: 40
        radius: 8
        color: OB.white
        border.color: field.focused ? Frame.accent : OB.chipLine
        border.width: field.focused ? 1.5 : 1

        TextInput {
            id: input
            objectName: "input"
            anchors { left: parent.left; right: eye.visible ? eye.left : parent.right; leftMargin: 13; rightMargin: eye.visible ? 8 : 13 }
            anchors.verticalCenter: parent.verticalCenter
            echoMode: field.secure && !field.revealed ? TextInput.Password : TextInput.Normal
            font: field.monospaced ? Kit.monospacedFont(15) : Kit.systemFont(15)
            color: Frame.ink
            selectByMouse: true
            clip: true
            activeFocusOnTab: true
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | (field.secure ? Qt.ImhSensitiveData : 0)
            onAccepted: field.submitted()
            // The input marks itself a password edit from its echo mode (a screen reader sees a
            // password text); setting the flag here as well drops the name it reads.
            Accessible.role: Accessible.EditableText
            Accessible.name: field.label
        }
        KitButton {
            id: eye
            objectName: "revealButton"
            visible: field.secure
            anchors { right: parent.right; rightMargin: 13; verticalCenter: parent.verticalCenter }
            implicitWidth: 20
            implicitHeight: 20
            text: field.revealed ? qsTrId("account.password.hide") : qsTrId("account.password.show")
            contentItem: Symbol { name: field.revealed ? "eye.slash" : "eye"; size: 13; color: Frame.muted }
            background: Item { FocusRing { visible: eye.visualFocus; radius: 4 } }
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: field.revealed = !field.revealed
        }
        MouseArea {
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: eye.visible ? eye.left : parent.right }
            cursorShape: Qt.IBeamCursor
            onPressed: (mouse) => { input.forceActiveFocus(); mouse.accepted = false }
        }
    }
    KitText {
        objectName: "fieldNote"
        visible: field.note.length > 0
        width: field.width
        text: field.note
        size: 12.5
        weight: field.tone === "good" ? Font.DemiBold : Font.Normal
        color: field.tone === "good" ? Frame.accent : field.tone === "bad" ? Frame.danger : Frame.text3
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
