import Voxquill.Kit
import QtQuick

// A single-line text field: `placeholder` in the faint colour while it is empty, the accent border
// while it holds focus, `submitted()` on Return. Under `flat` it draws the text (or the
// placeholder) as a still picture and cannot be focused.
Rectangle {
    id: field

    property string placeholder
    property alias text: input.text
    property bool monospaced: false
    property bool flat: false
    readonly property bool focused: input.activeFocus
    signal submitted()

    // Puts the caret in the field.
    function takeFocus() { input.forceActiveFocus() }

    implicitWidth: 220
    implicitHeight: input.implicitHeight + 18
    radius: 8
    color: Frame.surface
    border.color: focused ? Frame.accent : Frame.edge
    border.width: focused ? 1.5 : 1

    readonly property font face: monospaced ? Kit.monospacedFont(13) : Kit.systemFont(13)

    TextInput {
        id: input
        objectName: "input"
        x: 11
        y: 9
        width: field.width - 22
        visible: !field.flat
        enabled: !field.flat
        activeFocusOnTab: !field.flat
        font: field.face
        color: Frame.ink
        selectByMouse: true
        selectionColor: Frame.accentTint
        selectedTextColor: Frame.ink
        clip: true
        onAccepted: field.submitted()
        Accessible.role: Accessible.EditableText
        Accessible.name: field.placeholder
    }
    KitText {
        objectName: "placeholder"
        x: 11
        y: 9
        width: field.width - 22
        visible: input.length === 0 || field.flat
        text: field.flat && input.length > 0 ? input.text : field.placeholder
        font: field.face
        color: field.flat && input.length > 0 ? Frame.ink : Frame.faint
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    MouseArea {
        anchors.fill: parent
        enabled: !field.flat
        cursorShape: Qt.IBeamCursor
        onPressed: (mouse) => { input.forceActiveFocus(); mouse.accepted = false }
    }
}
