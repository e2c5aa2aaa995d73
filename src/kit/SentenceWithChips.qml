import Voxquill.Kit
import QtQuick

// A sentence with the person's shortcut keys as chips where the sentence has the slot U+0001:
// the words before, the chips, the words after (free to wrap), in the caption style. The
// sentence is shown as passed (the caller looks it up); `shortcuts` holds each shortcut's display
// string.
Row {
    id: row

    property string sentence
    property var shortcuts: []
    property bool emphasized: false
    property bool dark: BrandPalette.dark
    readonly property var pieces: Kit.slotPieces(sentence)

    spacing: 6
    KitText {
        id: before
        objectName: "before"
        visible: text.length > 0
        text: row.pieces[0]
        font: Style.caption
        color: Frame.muted
    }
    ShortcutChips {
        objectName: "chips"
        shortcuts: row.shortcuts
        emphasized: row.emphasized
        dark: row.dark
        anchors.baseline: before.visible ? before.baseline : undefined
    }
    KitText {
        objectName: "after"
        visible: text.length > 0
        text: row.pieces[1]
        font: Style.caption
        color: Frame.muted
        wrapMode: Text.Wrap
    }
}
