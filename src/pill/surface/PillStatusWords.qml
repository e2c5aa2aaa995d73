import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The status line: a breathing dot, the status word with a bright band sweeping across it once
// every 3 s, and three still dots. The band fades from 0.42 to 0.92 of the ink over 0.18 of the
// word's width either side of its centre, which travels from 0.3 before the leading edge to 0.3
// past the trailing one and jumps back. Still (no words, motion reduced, drawn flat, or not
// `running`) the word stands plain.
Row {
    id: status

    property string words
    property bool running: false
    // Drawn as a still picture.
    property bool flat: false
    // A time in seconds that draws that moment of the sweep and the breath; NaN: their own time.
    property real clock: NaN

    readonly property bool still: isNaN(clock) && (flat || words.length === 0 || Motion.reduced || !running)
    property real ownTime: 0
    readonly property real time: isNaN(clock) ? ownTime : clock
    // Where the band's centre stands, as a share of the word's width.
    readonly property real sweep: (time % 3) / 3 * 1.6 - 0.3

    spacing: 6

    BreathingDot {
        objectName: "statusDot"
        anchors.verticalCenter: parent.verticalCenter
        active: status.words.length > 0
        flat: status.flat || !status.running
        clock: status.clock
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        Item {
            id: word
            objectName: "statusWord"
            implicitWidth: plain.implicitWidth
            implicitHeight: plain.implicitHeight
            Accessible.role: Accessible.StaticText
            Accessible.name: status.words
            KitText {
                id: plain
                text: status.words
                size: 12
                weight: Font.Medium
                color: BrandPalette.ink
                opacity: status.still ? 0.7 : 0.42
                Accessible.ignored: true
            }
            // The band, drawn as narrow slices of the word at the band's brightness over each.
            Repeater {
                model: status.still ? 0 : 9
                Item {
                    id: slice
                    required property int index
                    // The slice's middle, as an offset from the band's centre in shares of the word.
                    readonly property real offset: (index - 4) * 0.04
                    readonly property real wanted: 0.42 + 0.5 * Math.max(0, 1 - Math.abs(offset) / 0.18)
                    x: (status.sweep + offset - 0.02) * word.width
                    width: 0.04 * word.width + 0.5
                    height: word.height
                    clip: true
                    visible: x + width > 0 && x < word.width
                    KitText {
                        x: -slice.x
                        text: status.words
                        size: 12
                        weight: Font.Medium
                        color: BrandPalette.ink
                        // Over the plain word at 0.42 this makes the slice `wanted` bright.
                        opacity: 1 - (1 - slice.wanted) / 0.58
                        Accessible.ignored: true
                    }
                }
            }
        }
        KitText {
            text: "..."
            size: 12
            weight: Font.Medium
            color: BrandPalette.ink
            opacity: 0.7
            Accessible.ignored: true
        }
    }
    FrameAnimation {
        running: !status.still && isNaN(status.clock) && status.visible
        onTriggered: status.ownTime = (status.ownTime + frameTime) % 3
    }
}
