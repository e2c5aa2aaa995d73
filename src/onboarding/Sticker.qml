import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A small tilted badge of praise: `text` as given, in the serif's italic, on a rounded tint; in
// the coach's colours when `study`, else green.
Item {
    id: sticker

    property string text
    property bool study: false

    implicitWidth: words.implicitWidth + 32
    implicitHeight: words.implicitHeight + 14
    rotation: 6

    SoftShadow {
        anchors.fill: parent
        radius: 18
        blur: 6
        offsetY: 3
        strength: 0.08
        color: OB.black
    }
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: sticker.study ? OB.studyTint : OB.stickerTint
    }
    KitText {
        id: words
        anchors.centerIn: parent
        text: sticker.text
        serif: true
        size: 22
        font.italic: true
        color: sticker.study ? OB.study : Frame.accentText
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
