import QtQuick
import Voxquill.Kit

// The chip that marks a translated take: its words ("FR → EN", naming the spoken language other
// than English) in semibold accent ink on the accent tint, at its own size whatever its row.
Rectangle {
    id: badge

    property string text
    property real size: 11.5

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight
    // Lined up on its words' baseline beside other text.
    baselineOffset: label.y + label.baselineOffset
    radius: 6
    color: Frame.accentTint
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    KitText {
        id: label
        objectName: "translateBadgeText"
        x: 7
        y: 2
        text: badge.text
        size: badge.size
        weight: Font.DemiBold
        color: Frame.accentText
        maximumLineCount: 1
        Accessible.ignored: true
    }
}
