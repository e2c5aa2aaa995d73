import Voxquill.Kit
import Voxquill.Hotkeys
import QtQuick
import QtQuick.Templates as T

// One field that shows a shortcut and records a replacement by having it pressed. A click starts
// recording into `field` (slot `slot` of `slots`, -1 for a new one); a second click, Escape in the
// capture, the field losing the keyboard focus or the window going inactive end it with nothing.
T.AbstractButton {
    id: control

    required property ShortcutSlotsModel slots
    required property string field
    property int slot: -1
    // The shortcut as it reads; empty when none is set.
    property string shortcutLabel

    readonly property bool isRecording: slots.activeField === field
    readonly property string label: isRecording ? qsTrId("shortcuts.recorder.recording")
                                                : shortcutLabel.length > 0 ? shortcutLabel
                                                                           : qsTrId("shortcuts.recorder.notSet")

    leftPadding: 12
    rightPadding: 12
    topPadding: 7
    bottomPadding: 7
    implicitWidth: Math.max(132, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    onClicked: slots.record(slot)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onSpacePressed: clicked()

    onActiveFocusChanged: if (!activeFocus) slots.cancel(field)
    Window.onActiveChanged: if (!Window.active) slots.cancel(field)
    Component.onDestruction: slots.cancel(field)

    contentItem: KitText {
        text: control.label
        size: 12
        weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: control.isRecording ? Frame.accent : control.shortcutLabel.length > 0 ? Frame.ink : Frame.text3
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: 8
        color: control.isRecording ? Frame.accentTint : Frame.groupFill
        border.width: control.isRecording ? 2 : 1
        border.color: control.isRecording ? Frame.accent : control.hovered ? Frame.line : Frame.rowLine
        Behavior on color { ColorAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutCubic } }
        FocusRing { visible: control.visualFocus }
    }

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: clicked()
}
