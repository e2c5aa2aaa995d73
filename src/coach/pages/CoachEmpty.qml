import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// The one line of a coach tab with nothing to show.
KitText {
    width: parent ? parent.width : 0
    topPadding: 24
    bottomPadding: 24
    size: 13.5
    color: Frame.muted
    wrapMode: Text.WordWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
