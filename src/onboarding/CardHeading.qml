import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A card screen's heading: the title (an OBTitle of `key`) and the subtitle, centred, at most
// 560 wide, padded 26 below.
Column {
    id: heading

    required property string key
    property string subtitle: ""

    width: Math.min(parent ? parent.width : 560, 560)
    spacing: 10
    bottomPadding: 26
    OBTitle {
        objectName: "heading"
        width: heading.width
        key: heading.key
        size: 28
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.Heading
    }
    KitText {
        objectName: "subtitle"
        visible: heading.subtitle.length > 0
        width: heading.width
        horizontalAlignment: Text.AlignHCenter
        text: heading.subtitle
        font: OB.sub
        color: Frame.text3
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
