import Voxquill.Kit
import QtQuick

// The ring a control draws around its shape while it holds keyboard focus.
Rectangle {
    anchors.fill: parent
    anchors.margins: -3
    radius: parent.radius !== undefined ? parent.radius + 3 : 3
    color: "transparent"
    border.color: Frame.accent
    border.width: 2
    opacity: 0.6
}
