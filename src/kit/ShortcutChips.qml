import Voxquill.Kit
import QtQuick

// Shortcuts shown inline as chips, "shortcuts.chips.or" between them. `shortcuts` holds each
// shortcut's display string, in order.
Row {
    id: chips

    property var shortcuts: []
    property bool emphasized: false
    // As ShortcutChip's: pass false inside the main window.
    property bool dark: BrandPalette.dark

    spacing: 6
    Repeater {
        model: chips.shortcuts
        Row {
            spacing: 6
            KitText {
                objectName: "or"
                visible: index > 0
                text: qsTrId("shortcuts.chips.or")
                font: Style.caption
                color: Kit.shortcutSeparator(chips.dark)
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
