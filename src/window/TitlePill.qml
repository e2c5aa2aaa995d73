import QtQuick
import QtQuick.Controls
import Voxquill.Kit
import Voxquill.Window

// The capsule button of the title bar: `help` is its hover text, the label its content. A screen
// reader's press acts as a click.
KitButton {
    id: pill

    property string help
    property real sidePadding: 11
    property color fill: Frame.glass2
    property color ink: Frame.text2
    default property alias label: row.data

    leftPadding: sidePadding
    rightPadding: sidePadding
    topPadding: 5
    bottomPadding: 5
    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(row.implicitHeight, 16) + topPadding + bottomPadding
    font.family: Frame.nav.family
    font.pixelSize: 12
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.description: help

    // The microphone pill's help names a device: shown as plain text. (Held in a property: the
    // pill's own children go to its label.)
    readonly property PlainToolTip toolTip: PlainToolTip {
        objectName: "pillToolTip"
        parent: pill
        visible: pill.help.length > 0 && pill.hovered
        text: pill.help
    }

    contentItem: Row {
        id: row
        spacing: 6
    }
    background: Rectangle {
        radius: height / 2
        color: pill.fill
    }
}
