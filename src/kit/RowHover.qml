import Voxquill.Kit
import QtQuick

// The highlight behind a row under the pointer: put it first inside the row and fill the row.
// Disabled, it still follows the pointer but never shows.
Item {
    id: hover

    property bool enabled: true
    readonly property bool hovering: area.containsMouse

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        radius: 8
        color: Frame.rowHover
        opacity: hover.enabled && hover.hovering ? 1 : 0
    }
}
