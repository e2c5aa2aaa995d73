import Voxquill.Kit
import Voxquill.SettingsPage
import QtQuick

// A masked password field: the placeholder as its prompt and its name, the typed text never
// shown in clear, kept out of input-method history and prediction.
Rectangle {
    id: field

    property string placeholder
    property alias text: input.text
    readonly property bool focused: input.activeFocus

    implicitWidth: 280
    implicitHeight: input.implicitHeight + 18
    radius: 8
    color: Frame.surface
    border.color: focused ? Frame.accent : Frame.edge
    border.width: focused ? 1.5 : 1

    TextInput {
        id: input
        objectName: "input"
        x: 11
        y: 9
        width: field.width - 22
        font: Kit.systemFont(13)
        color: Frame.ink
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        selectByMouse: true
        clip: true
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        // A password edit by its echo mode; setting the flag as well drops the name a screen reader reads.
        Accessible.name: field.placeholder

        KitText {
            visible: input.text.length === 0
            text: field.placeholder
            font: input.font
            color: Frame.faint
            Accessible.ignored: true
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.IBeamCursor
        onPressed: (mouse) => { input.forceActiveFocus(); mouse.accepted = false }
    }
}
