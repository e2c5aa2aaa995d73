import Voxquill.Kit
import QtQuick

// A small label: green on a light green fill, or orange-brown on peach when `warm`.
Rectangle {
    id: tag

    property string text
    property bool warm: false

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 4
    radius: 6
    color: warm ? Frame.warmTint : Frame.accentTint

    KitText {
        id: label
        x: 8
        y: 2
        text: tag.text
        size: 11.5
        weight: Font.DemiBold
        color: tag.warm ? Frame.bark : Frame.accentText
        maximumLineCount: 1
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
