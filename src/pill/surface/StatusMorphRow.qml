import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The status word inside the resting bar, drawn at the surface body's current size. As the body
// grows from the word's pill to the open bar, the pill becomes the bar's tinted status chip and the
// bar's buttons appear one after another from the left; as it shrinks they go again. A row that
// arrives by shrinking from a wider shape stays a plain word pill until it has settled at the
// pill's width. The buttons and the chip's close control take clicks only once the row is whole.
Item {
    id: row

    required property PillState pill
    // The bar's seats; none: the chip alone.
    required property FloatBarSeats seats
    required property string words
    required property real wordWidth
    required property bool closable
    // "rest", "wake" or "open".
    required property string look
    required property color tint
    // The surface's content now; false for a row leaving it, hidden from screen readers.
    property bool current: true

    readonly property StatusMorph morph: morphing

    StatusMorph {
        id: morphing
        wordWidth: row.wordWidth
        closable: row.closable
        look: row.look
        width: row.width
    }

    opacity: morphing.opacity

    // The bar's buttons are made the first time the row begins to reveal them, and kept: a status
    // resting as the word's pill, as every take's transcription does, never shows them, and making
    // a whole row of buttons at each key-up would hold up the take's hand-off.
    property bool revealed: false
    function reveal() {
        if (morphing.progress > 0.001)
            row.revealed = true;
    }
    Connections {
        target: morphing
        function onChanged() { row.reveal() }
    }
    Component.onCompleted: row.reveal()

    Loader {
        active: row.seats !== null && row.revealed
        x: morphing.rowShift
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: FloatBarRow {
            objectName: "statusBarRow"
            seats: row.seats
            revealEdge: morphing.revealEdge
            enabled: morphing.live
        }
    }

    // The word's pill turning into the bar's status chip.
    Rectangle {
        id: chip
        objectName: "statusChip"
        x: morphing.chipShift
        anchors.verticalCenter: parent.verticalCenter
        width: morphing.chipWidth
        height: morphing.chipHeight
        radius: height / 2
        color: Kit.faded(row.tint, (BrandPalette.dark ? 0.16 : 0.12) * morphing.progress)

        PillStatusWords {
            objectName: "statusWords"
            x: morphing.wordInset
            anchors.verticalCenter: parent.verticalCenter
            words: row.words
            running: row.visible
        }
        StatusClose {
            objectName: "closeStatusButton"
            visible: row.closable && opacity > 0
            opacity: morphing.closeOpacity
            enabled: morphing.live
            anchors.right: parent.right
            anchors.rightMargin: 5
            anchors.verticalCenter: parent.verticalCenter
            phase: row.pill.phase
            onClicked: row.pill.closeStatus()
            Accessible.ignored: !row.current
        }
    }
}
