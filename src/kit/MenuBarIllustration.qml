import Voxquill.Kit
import QtQuick

// A drawing of the desktop's top panel with its tray, our icon among the others; `highlighted`
// rings our icon. Decorative: screen readers skip it.
Item {
    id: art

    property bool highlighted: false

    implicitWidth: 372
    implicitHeight: 96
    Accessible.ignored: true

    // A slice of the desktop behind the panel.
    Rectangle {
        anchors.fill: parent
        radius: 12
        gradient: Gradient {
            GradientStop { position: 0; color: Frame.washSky }
            GradientStop { position: 1; color: Frame.washSage }
        }
        border.color: Frame.rowLine
        border.width: 1
    }

    Rectangle {
        id: panel
        objectName: "illustrationPanel"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
        height: 30
        radius: 8
        color: Frame.inkDeep

        // The panel's leading items, drawn as bars.
        Row {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 10
            Repeater {
                model: [34, 22, 28]
                Rectangle {
                    required property int modelData
                    width: modelData
                    height: 6
                    radius: 3
                    color: Frame.onDark
                    opacity: 0.45
                }
            }
        }

        // The tray: two neighbours, our icon, then the clock's bar.
        Row {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 12
            Rectangle { width: 10; height: 10; radius: 5; color: Frame.onDark; opacity: 0.45; anchors.verticalCenter: parent.verticalCenter }
            Rectangle { width: 10; height: 10; radius: 2; color: Frame.onDark; opacity: 0.45; anchors.verticalCenter: parent.verticalCenter }
            Item {
                objectName: "illustrationIcon"
                width: 22
                height: 22
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    visible: art.highlighted
                    color: "transparent"
                    border.color: Frame.accent
                    border.width: 2
                }
                Symbol {
                    anchors.centerIn: parent
                    name: "waveform.circle.fill"
                    size: 14
                    color: Frame.onDark
                }
            }
            Rectangle { width: 30; height: 6; radius: 3; color: Frame.onDark; opacity: 0.45; anchors.verticalCenter: parent.verticalCenter }
        }
    }

    // A pointer from below to our icon.
    Symbol {
        visible: art.highlighted
        name: "arrow.up"
        size: 16
        color: Frame.accent
        x: panel.x + panel.width - 12 - 30 - 12 - 22 / 2 - width / 2
        y: panel.y + panel.height + 8
    }
}
