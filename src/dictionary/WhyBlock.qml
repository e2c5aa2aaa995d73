import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick

// Why the service kept a term: its judgement as labelled lines in a monospaced face on a dark
// panel. The lines come worked out (`lines`: {label, value}, labels padded to one column).
Rectangle {
    id: block

    property var lines: []

    implicitHeight: column.implicitHeight + 24
    radius: 10
    color: Frame.whyFill

    Column {
        id: column
        x: 14
        y: 12
        width: block.width - 28
        spacing: 2
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            bottomPadding: 4
            text: qsTrId("dictionary.why.title").toUpperCase()
            size: 11
            weight: Font.DemiBold
            font.letterSpacing: 0.6
            color: Frame.whyTitle
        }
        Repeater {
            model: block.lines
            delegate: Row {
                required property var modelData
                width: column.width
                KitText {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    id: label
                    text: modelData.label
                    font: Kit.monospacedFont(11.5)
                    color: Frame.whyLabel
                }
                KitText {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width - label.width
                    text: modelData.value
                    font: Kit.monospacedFont(11.5)
                    color: Frame.whyValue
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
            }
        }
    }
}
