import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The notes under a take, each after a check mark: on one centred row when the row fits the
// width at its ideal size, else in a column whose notes wrap. No notes draw nothing.
Item {
    id: view

    // The notes' texts, in order.
    property var lines: []

    // The row at ideal size: every note's width and the gaps between them.
    readonly property real rowWidth: {
        let total = 0
        for (let i = 0; i < notes.count; ++i) {
            const note = notes.itemAt(i)
            if (note)
                total += note.idealWidth
        }
        return total + 22 * Math.max(0, notes.count - 1)
    }
    readonly property bool fitsRow: rowWidth <= width

    implicitWidth: rowWidth
    implicitHeight: lines.length > 0 ? grid.implicitHeight : 0

    Grid {
        id: grid
        objectName: "takeLinesLayout"
        x: view.fitsRow ? Math.max(0, (view.width - width) / 2) : 0
        columns: view.fitsRow ? Math.max(1, notes.count) : 1
        columnSpacing: 22
        rowSpacing: 6
        verticalItemAlignment: Grid.AlignVCenter

        Repeater {
            id: notes
            model: view.lines

            delegate: Item {
                id: note
                required property string modelData
                readonly property real idealWidth: check.implicitWidth + 6 + label.implicitWidth

                objectName: "takeLine"
                width: view.fitsRow ? idealWidth : Math.min(idealWidth, view.width)
                height: Math.max(label.height, check.implicitHeight)
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData

                Symbol {
                    id: check
                    anchors.baseline: label.baseline
                    name: "checkmark"
                    size: 11.5
                    font.weight: Font.Bold
                    color: Frame.accent
                }
                KitText {
                    id: label
                    x: check.implicitWidth + 6
                    width: note.width - x
                    text: note.modelData
                    size: 14
                    color: Frame.text2
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: view.fitsRow ? Text.NoWrap : Text.Wrap
                    Accessible.ignored: true
                }
            }
        }
    }
}
