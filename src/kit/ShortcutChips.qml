import Voxquill
import QtQuick

// Shortcuts shown inline as chips, "shortcuts.chips.or" between them. `shortcuts` holds each
// shortcut's display string, in order.
Row {
    id: chips

    property var shortcuts: []
    property bool emphasized: false
    // As ShortcutChip's: pass false inside the main window.
    property bool dark: Palette.dark

    spacing: 6
    Repeater {
        model: chips.shortcuts
        Row {
            spacing: 6
            Text {
                objectName: "or"
                visible: index > 0
                text: Texts.text("shortcuts.chips.or")
                textFormat: Text.PlainText
                font: Style.caption
                color: chips.dark ? Qt.rgba(1, 1, 1, 0.55) : Frame.muted
                anchors.baseline: chip.baseline
            }
            ShortcutChip {
                id: chip
                text: modelData
                emphasized: chips.emphasized
                dark: chips.dark
            }
        }
    }
}
