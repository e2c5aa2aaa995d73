import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The celebration's confetti: the pieces of the burst while it is in the air, each a 6 x 9 rounded
// card in its colour, turned and faded as the model places it about this item's origin. It takes
// no room and no clicks, and screen readers skip it.
Item {
    id: burst

    required property CelebrationMotion motion

    width: 0
    height: 0
    visible: motion.bursting
    enabled: false
    Accessible.ignored: true

    Repeater {
        model: burst.motion.confetti
        delegate: Rectangle {
            required property bool shown
            required property real pieceX
            required property real pieceY
            required property real pieceRotation
            required property real pieceOpacity
            required property color pieceColor

            visible: shown
            x: pieceX - width / 2
            y: pieceY - height / 2
            width: 6
            height: 9
            radius: 1.5
            antialiasing: true
            color: pieceColor
            rotation: pieceRotation
            opacity: pieceOpacity
        }
    }
}
