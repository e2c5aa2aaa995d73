import Voxquill.Kit
import QtQuick

// An upper-case group label at `size` design points. `caption` is shown upper-cased, never looked
// up as a key.
KitText {
    property string caption

    size: 10.5
    weight: Font.DemiBold
    text: Kit.caps(caption)
    font: Qt.font({ family: Frame.caps.family, pointSize: Kit.systemFont(size).pointSize, weight: weight,
                    letterSpacing: 0.7, hintingPreference: Font.PreferNoHinting })
    color: Frame.muted
    maximumLineCount: 1
    elide: Text.ElideRight
    Accessible.role: Accessible.StaticText
    Accessible.name: caption
}
