import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A sentence shown as plain text with some runs marked (a fill behind them and their own ink):
// nothing in the text is read as markup, so a person's own words are safe here. Read-only; it
// takes no focus and no selection.
TextEdit {
    id: sentence

    // Maps of "start" and "length".
    property var marks: []
    property color markFill: Frame.accentTint
    property color markInk: Frame.accentText

    readOnly: true
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    selectByMouse: false
    activeFocusOnPress: false
    color: Frame.ink

    TextMarks {
        document: sentence.textDocument
        marks: sentence.marks
        fill: sentence.markFill
        ink: sentence.markInk
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
