import Voxquill.Kit
import Voxquill.Style
import QtQuick

// An application's icon from the desktop's icon theme, or, without one, the first letter of its
// name on a rounded square of its colour.
Item {
    id: tile

    property string name
    // The installed application's id; empty for one not installed.
    property string appId
    property color tint: Frame.ownApp
    property real size: 16

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Image {
        id: icon
        anchors.fill: parent
        visible: status === Image.Ready
        source: tile.appId.length > 0 ? "image://appicon/" + encodeURIComponent(tile.appId) : ""
        sourceSize: Qt.size(Math.ceil(tile.size), Math.ceil(tile.size))
        // Not kept in the engine's picture cache: that cache outlives the window's scene graph, and
        // a picture released only with it leaves its texture to a deletion that never comes. An
        // icon is cheap to read again from the catalogue.
        cache: false
        smooth: true
        mipmap: true
        fillMode: Image.PreserveAspectFit
    }
    Rectangle {
        anchors.fill: parent
        visible: !icon.visible
        radius: 0.29 * tile.size
        color: tile.tint
        KitText {
            anchors.centerIn: parent
            text: tile.name.length > 0 ? tile.name.charAt(0) : ""
            size: 0.42 * tile.size
            weight: Font.DemiBold
            color: Frame.onDark
        }
    }
}
