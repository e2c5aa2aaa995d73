import Voxquill.Kit
import Voxquill.Style
import QtQuick

// The featured applications of every category in one still strip, fading out at both ends.
Item {
    id: strip

    property AppChipModel apps

    implicitHeight: 64
    clip: true

    Row {
        anchors.centerIn: parent
        spacing: 14
        Repeater {
            model: strip.apps
            delegate: Item {
                required property string name
                required property string appId
                required property color tint
                width: 52
                height: 52
                SoftShadow {
                    anchors.fill: parent
                    radius: 0.29 * 52
                    blur: 6
                    offsetY: 4
                    strength: 0.1
                    color: Frame.ink
                }
                AppTile {
                    anchors.fill: parent
                    name: parent.name
                    appId: parent.appId
                    tint: parent.tint
                    size: 52
                }
            }
        }
    }
    // The fade: the card's white over the strip's first and last eighth.
    Rectangle {
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: parent.width * 0.12
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Frame.surface }
            GradientStop { position: 1; color: Kit.faded(Frame.surface, 0) }
        }
    }
    Rectangle {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: parent.width * 0.12
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Kit.faded(Frame.surface, 0) }
            GradientStop { position: 1; color: Frame.surface }
        }
    }
}
