import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The status word alone on its pill, 14 points in from its leading edge, with a close control
// after it while the pointer rests on a status that can be closed; the control grows in from
// 0.6 of its size as it fades in.
Row {
    id: content

    required property PillState pill
    required property string words
    // The close control shows.
    required property bool showsClose
    // Drawn as a still picture: the control comes and goes at once.
    property bool still: false
    // The surface's content now; false for a word leaving it, hidden from screen readers.
    property bool current: true

    spacing: 6
    x: 14

    PillStatusWords {
        objectName: "statusLine"
        anchors.verticalCenter: parent.verticalCenter
        words: content.words
        running: content.visible
    }
    StatusClose {
        id: close
        objectName: "closeStatusButton"
        visible: opacity > 0
        opacity: content.showsClose ? 1 : 0
        scale: 0.6 + 0.4 * opacity
        enabled: content.showsClose
        anchors.verticalCenter: parent.verticalCenter
        phase: content.pill.phase
        onClicked: content.pill.closeStatus()
        Accessible.ignored: !content.current
        Behavior on opacity {
            enabled: !content.still
            NumberAnimation { duration: 250 * Motion.pace; easing.type: Easing.OutCubic }
        }
    }
}
