import Voxquill.Kit
import Voxquill.Hotkeys
import Voxquill.Onboarding
import QtQuick
import QtQuick.Controls

// One gesture's shortcuts in a row, wrapping where the width runs out: a chip per shortcut, each
// a recorder that records over it (removable as `slots` says), then the add element the editor
// names: a recorder for a new one ("recorder"), the plus button that starts one ("plus"), or
// nothing ("none").
Flow {
    id: row

    required property ShortcutSlotsModel slots
    required property string addElement

    spacing: 6

    Repeater {
        model: row.slots
        delegate: RemovableChip {
            id: chip
            required property int index
            required property string label
            required property string field
            required removable

            objectName: "shortcutChip"
            name: label
            onRemove: row.slots.remove(index)
            ShortcutRecorder {
                objectName: "shortcutRecorder"
                implicitWidth: Math.max(96, implicitContentWidth + leftPadding + rightPadding)
                slots: row.slots
                field: chip.field
                slot: chip.index
                shortcutLabel: chip.label
            }
        }
    }

    Loader {
        active: row.addElement === "recorder"
        visible: active
        sourceComponent: ShortcutRecorder {
            objectName: "shortcutAddRecorder"
            implicitWidth: Math.max(96, implicitContentWidth + leftPadding + rightPadding)
            slots: row.slots
            field: row.slots.addField
            // The plus button went as this took its place: the recording keeps the focus.
            Component.onCompleted: if (Window.active && row.slots.activeField === field) forceActiveFocus()
        }
    }

    KitButton {
        id: plus
        objectName: "shortcutPlus"
        visible: row.addElement === "plus"
        implicitWidth: 26
        implicitHeight: 26
        hoverEnabled: true
        onClicked: row.slots.record(-1)
        contentItem: Symbol {
            name: "plus"
            size: 11
            font.weight: Font.DemiBold
            color: Frame.text3
        }
        background: Rectangle {
            radius: width / 2
            color: Kit.faded(Frame.ink, 0.06)
            FocusRing { visible: plus.visualFocus }
        }
        containmentMask: CapsuleMask { target: plus }
        LinkPointer {}
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: qsTrId("onboarding.shortcuts.addKey.help")
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("onboarding.shortcuts.addKey.help")
    }
}
