import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A split screen's picture: the built-in picture `name`, kept at 5 : 4 and fitted into at most
// 470 x 376 points in the middle of its column, 40 points from its sides. A picture the
// application does not have shows the photo symbol in the same place, so the layout keeps its
// geometry. A decoration for screen readers.
Item {
    id: art

    required property string name
    // The fitted 5 : 4 frame.
    readonly property real frameWidth: Math.max(0, Math.min(470, width - 80, Math.min(376, height) * 1.25))
    readonly property real frameHeight: frameWidth / 1.25

    Accessible.ignored: true

    Item {
        objectName: "splitArtFrame"
        anchors.centerIn: parent
        width: art.frameWidth
        height: art.frameHeight

        ArtPicture {
            id: picture
            objectName: "splitArtImage"
            anchors.fill: parent
            visible: available
            name: art.name
        }
        Symbol {
            objectName: "splitArtPhoto"
            anchors.fill: parent
            visible: !picture.available
            name: "photo"
            size: parent.height / 1.15
            color: OB.grey
        }
    }
}
