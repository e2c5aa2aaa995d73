import Voxquill.Kit
import QtQuick

// One keyboard shortcut as a chip; `text` is shown as it is. Its colours follow the appearance
// (`dark`); inside the main window, which is always light, pass `dark: false`. Every digit takes the width of the
// widest one, so chips that differ only in their digits are equally wide.
Rectangle {
    id: chip

    property string text
    property bool emphasized: false
    property bool dark: BrandPalette.dark
    readonly property color primary: BrandPalette.valueIn("primary", dark)
    readonly property color label: BrandPalette.valueIn("ink", dark)
    readonly property font face: Kit.systemFont(12, Font.Medium)
    readonly property real digit: Kit.digitWidth(face)

    implicitWidth: shown.implicitWidth + 16
    implicitHeight: shown.implicitHeight + 6
    baselineOffset: 3 + metrics.ascent
    radius: 5
    color: Kit.shortcutChipFill(emphasized, primary, label)

    FontMetrics { id: metrics; font: chip.face }
    Row {
        id: shown
        x: 8
        y: 3
        Repeater {
            model: Array.from(chip.text)
            KitText {
                text: modelData
                font: chip.face
                color: chip.emphasized ? chip.primary : chip.label
                width: modelData >= "0" && modelData <= "9" ? chip.digit : implicitWidth
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
