import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A split screen's heading: the title (an OBTitle of `key`, with `args` for its places) and the
// subtitle under it, padded 22 below.
Column {
    id: heading

    required property string key
    property var args: []
    property string subtitle: ""

    spacing: 10
    bottomPadding: 22
    OBTitle {
        objectName: "heading"
        width: heading.width
        key: heading.key
        args: heading.args
        size: 28
        Accessible.role: Accessible.Heading
    }
    KitText {
        objectName: "subtitle"
        visible: heading.subtitle.length > 0
        width: heading.width
        text: heading.subtitle
        font: OB.sub
        color: Frame.text3
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
