import QtQuick
import Voxquill

// A status word and its three dots, which rise and fall in turn while `running`; nothing moves
// (and nothing is drawn again) while it is not.
Row {
    id: status

    property string words
    property bool running: false
    property real phase: 0

    spacing: 1

    KitText {
        anchors.verticalCenter: parent.verticalCenter
        text: status.words
        size: 12
        weight: Font.Medium
        color: BrandPalette.ink
    }
    Repeater {
        model: 3
        KitText {
            required property int index
            anchors.verticalCenter: parent.verticalCenter
            text: "."
            size: 12
            weight: Font.Medium
            color: BrandPalette.ink
            opacity: 0.35 + 0.65 * Math.max(0, Math.sin((status.phase - index / 3) * Math.PI * 2))
            Accessible.ignored: true
        }
    }
    // One cycle of the dots each 1.2 s.
    FrameAnimation {
        running: status.running && status.visible
        onTriggered: status.phase = (status.phase + frameTime / 1.2) % 1
    }
}
