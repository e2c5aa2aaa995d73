import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The all-clear coin's check mark: white, 13 x 10 points centred in the space it is given, drawn
// in from the short arm to the tip of the long arm over 0.35 s after 0.15 s when it first shows;
// drawn flat, it stands finished at once. Screen readers hear the surface's own name for it.
Item {
    id: root

    // Drawn as a still picture: the mark is whole from the start.
    property bool flat: false
    // How much of the mark is drawn, 0 to 1.
    property real drawn: flat ? 1 : 0

    TickShape {
        objectName: "tickMark"
        anchors.centerIn: parent
        width: 13
        height: 10
        lineWidth: 2.5
        ink: Frame.onDark
        trim: root.drawn
    }

    SequentialAnimation {
        id: drawIn
        PauseAnimation { duration: 150 * Motion.pace }
        NumberAnimation {
            target: root
            property: "drawn"
            to: 1
            duration: 350 * Motion.pace
            easing.type: Easing.OutQuad
        }
    }
    Component.onCompleted: if (!flat) drawIn.start()
}
